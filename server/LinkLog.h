#pragma once

#include <cstdint>

#include "base/logging/FDebug.h"

namespace Game {

/// The log lines that one link causes. Its peer decides how many those are, so only the first few go out whole; of
/// the rest a count goes out now and then, ever more seldom, and at the end. However long a link goes on, it adds
/// only a few lines to the log, while one that behaves loses none of its own.
class LinkLog {
public:
    LinkLog() = default;
    ~LinkLog();
    LinkLog(const LinkLog&) = delete;
    LinkLog& operator=(const LinkLog&) = delete;

    template <class... Message>
    void Warn(const Message&... message) {
        if (Admit()) {
            Quarn::FDebug::Warn(message...);
        }
    }

    template <class... Message>
    void Error(const Message&... message) {
        if (Admit()) {
            Quarn::FDebug::Error(message...);
        }
    }

private:
    /// Counts the line, and answers whether it goes out. One that is held back is never even formatted.
    bool Admit();

    int64_t mWritten = 0;
    int64_t mHeldBack = 0;
    int64_t mToldHeldBack = 0;
};

} // namespace Game
