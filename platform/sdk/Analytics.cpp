#include "platform/sdk/Analytics.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <vector>

#include <fmt/chrono.h>

#include "base/logging/FDebug.h"
#include "platform/system/Application.h"

namespace Platform {

namespace {

struct AnalyticsState {
    bool IsTrackingBackground = false;
    std::ofstream File;
};

AnalyticsState state;

using Details = std::vector<std::pair<std::string_view, std::string_view>>;

/// So that no value can pass for another detail or another event.
std::string OnOneLine(std::string text) {
    std::ranges::replace_if(
        text, [](char character) { return character == '\t' || character == '\n' || character == '\r'; }, ' ');
    return text;
}

void Append(std::string_view event, Details details, const Analytics::Profile& profile = {}) {
    if (!state.File.is_open()) {
        return;
    }
    details.insert(details.end(), profile.begin(), profile.end());
    state.File << fmt::format("{:%FT%TZ}\t{}", fmt::gmtime(std::time(nullptr)), event);
    for (const auto& [name, value] : details) {
        state.File << '\t' << OnOneLine(fmt::format("{}={}", name, value));
    }
    state.File << '\n' << std::flush;
}

} // namespace

std::string Analytics::FilePath() {
    return Application::DataDirectory() + "/analytics.log";
}

void Analytics::SetBackgroundTracking(bool isEnabled) {
    state.IsTrackingBackground = isEnabled;
}

void Analytics::Initialize(std::string_view applicationKey, std::string_view channel, std::string_view custom) {
    if (applicationKey.empty()) {
        Quarn::FDebug::Warn("analytics is off: there is no application key");
        return;
    }
    state.File = std::ofstream(FilePath(), std::ios::app);
    Quarn::FDebug::AssertWarn(state.File.is_open(), "analytics is off: cannot open {0}", FilePath());
    Append("start", {{"version", Application::Version()},
                     {"channel", channel},
                     {"custom", custom},
                     {"background", state.IsTrackingBackground ? "on" : "off"}});
}

void Analytics::BeginPage(std::string_view page) {
    Append("page-begin", {{"page", page}});
}

void Analytics::EndPage(std::string_view page) {
    Append("page-end", {{"page", page}});
}

void Analytics::ReportRegistration(std::string_view playerId, const Profile& profile, std::string_view invitationCode) {
    Append("register", {{"player", playerId}, {"invitation", invitationCode}}, profile);
}

void Analytics::ReportLogin(std::string_view playerId, const Profile& profile) {
    Append("login", {{"player", playerId}}, profile);
}

void Analytics::ReportLevelPass(std::string_view playerId, std::string_view level) {
    Append("level-pass", {{"player", playerId}, {"level", level}});
}

void Analytics::ReportGuideFinished(std::string_view playerId, std::string_view guide) {
    Append("guide-finished", {{"player", playerId}, {"guide", guide}});
}

void Analytics::ReportEvent(std::string_view name, double value) {
    Append("event", {{"name", name}, {"value", fmt::format("{:g}", value)}});
}

void Analytics::Reset() {
    state = {};
}

} // namespace Platform
