#pragma once

#include <string>
#include <string_view>

namespace Platform {

/// Facts about the running program, and its wishes to the main loop. Any thread may ask; the setters are for start-up.
class Application {
public:
    static std::string_view Version();
    /// The operating system: "Linux".
    static std::string_view PlatformName();

    /// Where the player's own files go: preferences, downloads, logs. It is made when it is asked for. Unless one is
    /// set, it is "hexfront" in the user's data directory.
    static std::string DataDirectory();
    static void SetDataDirectory(std::string path);

    /// Asks the main loop to end after the running frame.
    static void Quit();
    static bool IsQuitRequested();

    /// The frames per second that the main loop holds itself to; 0, as at first, is no limit.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static void SetKeepScreenAwake(bool isKeptAwake);

    /// 1 on the main thread; the others count on from 2 in the order in which they first ask.
    static int ThreadNumber();
    static bool IsMainThread();

    static void Reset();
};

} // namespace Platform
