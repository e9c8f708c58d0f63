#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/logging/FDebug.h"

namespace Testing {

/// Collects what any thread logs while it lives, at every level and without the time in front.
class LogCapture {
public:
    using ELevel = Quarn::FDebug::ELevel;

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines of the levels in the mask, oldest first.
    std::vector<std::string> Lines(ELevel mask = ELevel::All) const;
    std::vector<std::string> Errors() const { return Lines(ELevel::Error); }

    /// Whether the text is part of a line of one of these levels.
    bool Contains(std::string_view text, ELevel mask = ELevel::All) const;

    void Clear();

private:
    struct Entry {
        ELevel Level;
        std::string Text;
    };

    void OnLine(ELevel level, std::string_view text);

    ELevel mFormerLevel = Quarn::FDebug::Level();
    bool mWasAppendDate = Quarn::FDebug::IsAppendDate();
    mutable std::mutex mLock;
    std::vector<Entry> mEntries;
};

} // namespace Testing
