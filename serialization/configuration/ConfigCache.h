#pragma once

#include <cstdint>

#include "serialization/configuration/ConfigTable.h"

namespace Quarn {

/// Something worked out from the configuration tables, such as an index. It is built at first use, and anew once the
/// tables have changed.
template <class T>
class ConfigCache {
public:
    explicit ConfigCache(T (*build)()) : mBuild(build) {}

    const T& Get() {
        if (mRevision != ConfigTable::Revision()) {
            mValue = mBuild();
            mRevision = ConfigTable::Revision();
        }
        return mValue;
    }

private:
    T (*mBuild)();
    T mValue{};
    uint64_t mRevision = 0;
};

} // namespace Quarn
