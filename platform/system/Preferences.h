#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

/// Small values that outlast the process, in the file "preferences" of `Application::DataDirectory()`. A key holds one
/// value; asked for as another kind, it answers the fallback.
///
/// A change is written at the end of its frame, so that dragging a slider costs one write a frame at most. The file is
/// replaced as a whole or not at all, and only its owner can read it: it holds the login token. Main thread only.
class Preferences {
public:
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool Contains(std::string_view key);
    static void Remove(std::string_view key);

    /// Writes what has changed now. A failure is logged, and the values stay in memory.
    static void Save();

    /// Saves, and reads the file afresh at the next use.
    static void Reset();
};

} // namespace Platform
