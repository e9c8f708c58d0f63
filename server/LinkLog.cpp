#include "server/LinkLog.h"

#include <algorithm>

namespace Game {

namespace {

constexpr int64_t WHOLE_LINES = 10;
/// A count goes out each time the lines held back have grown so many times over.
constexpr int64_t COUNT_GROWTH = 10;

} // namespace

LinkLog::~LinkLog() {
    if (mHeldBack > mToldHeldBack) {
        Quarn::FDebug::Warn("{0} lines of this link were held back in all", mHeldBack);
    }
}

bool LinkLog::Admit() {
    if (mWritten < WHOLE_LINES) {
        ++mWritten;
        return true;
    }
    ++mHeldBack;
    if (mHeldBack >= std::max<int64_t>(1, mToldHeldBack) * COUNT_GROWTH) {
        Quarn::FDebug::Warn("{0} lines of this link held back so far", mHeldBack);
        mToldHeldBack = mHeldBack;
    }
    return false;
}

} // namespace Game
