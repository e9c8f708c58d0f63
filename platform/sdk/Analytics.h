#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Platform {

/// The stand-in for an analytics service. It appends one line per event to `FilePath()`: the time in UTC, the event and
/// its details, separated by tabs. Nothing leaves the machine, and events before `Initialize` are dropped.
class Analytics {
public:
    /// What else is known of a player, by name.
    using Profile = std::map<std::string, std::string>;

    /// "analytics.log" in `Application::DataDirectory()`.
    static std::string FilePath();

    /// Before `Initialize`: whether a session goes on while the game is in the background.
    static void SetBackgroundTracking(bool isEnabled);
    /// The key is checked for being there, and not written down.
    static void Initialize(std::string_view applicationKey, std::string_view channel, std::string_view custom);

    static void BeginPage(std::string_view page);
    static void EndPage(std::string_view page);
    static void ReportRegistration(std::string_view playerId, const Profile& profile, std::string_view invitationCode);
    static void ReportLogin(std::string_view playerId, const Profile& profile);
    static void ReportLevelPass(std::string_view playerId, std::string_view level);
    static void ReportGuideFinished(std::string_view playerId, std::string_view guide);
    static void ReportEvent(std::string_view name, double value);

    static void Reset();
};

} // namespace Platform
