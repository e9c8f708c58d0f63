#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Battle {

/// A small set of object ids, walked in the order they were added. It takes the room for a whole battlefield when it is
/// made, so filling it in mid-fight does not allocate.
class UidSet {
public:
    static constexpr size_t INITIAL_CAPACITY = 64;

    UidSet() { mUids.reserve(INITIAL_CAPACITY); }

    size_t Count() const { return mUids.size(); }
    bool Contains(uint32_t uid) const { return std::find(mUids.begin(), mUids.end(), uid) != mUids.end(); }

    /// False when the id was there already.
    bool Add(uint32_t uid) {
        if (Contains(uid)) {
            return false;
        }
        mUids.push_back(uid);
        return true;
    }

    bool Remove(uint32_t uid) { return std::erase(mUids, uid) != 0; }
    void Clear() { mUids.clear(); }

    uint32_t operator[](size_t index) const { return mUids[index]; }
    auto begin() const { return mUids.begin(); }
    auto end() const { return mUids.end(); }

private:
    std::vector<uint32_t> mUids;
};

/// The targets that one attack or cast has hit. Its bullets and effects share the set, and may outlive it.
using SharedUidSet = std::shared_ptr<UidSet>;

} // namespace Battle
