/*
 * Subscribes to the logger's output event and stores each line with its level, under a lock
 * because threads may log while the test reads. The logger's former level and date setting are
 * saved by the member initializers, before the constructor body changes them, and the destructor
 * restores both.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace Testing {

using Quarn::FDebug;

LogCapture::LogCapture() {
    FDebug::SetLevel(ELevel::All);
    FDebug::SetIsAppendDate(false);
    FDebug::OnOutputEvent.Add({this, &LogCapture::OnLine});
}

LogCapture::~LogCapture() {
    // Unsubscribes first, so that lines logged under the restored settings are not collected.
    FDebug::OnOutputEvent.Remove({this, &LogCapture::OnLine});
    FDebug::SetIsAppendDate(mWasAppendDate);
    FDebug::SetLevel(mFormerLevel);
}

std::vector<std::string> LogCapture::Lines(ELevel mask) const {
    const std::scoped_lock lock(mLock);
    std::vector<std::string> lines;
    for (const Entry& entry : mEntries) {
        // Holds only if the mask has every bit of the entry's level: 0100 | 0110 stays 0110, but
        // 0001 | 0110 becomes 0111.
        if ((entry.Level | mask) == mask) {
            lines.push_back(entry.Text);
        }
    }
    return lines;
}

bool LogCapture::Contains(std::string_view text, ELevel mask) const {
    return std::ranges::any_of(Lines(mask), [&](const std::string& line) { return line.find(text) != line.npos; });
}

void LogCapture::Clear() {
    const std::scoped_lock lock(mLock);
    mEntries.clear();
}

void LogCapture::OnLine(ELevel level, std::string_view text) {
    const std::scoped_lock lock(mLock);
    mEntries.push_back({level, std::string(text)});
}

} // namespace Testing
