#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/core/BattleNumber.h"
#include "battle/core/BattleUid.h"

namespace Battle {

class UidSet;

/// Takes the state of a battle value by value, from the `Describe` functions of its parts. The values fold into a hash
/// that is the same on every processor; with a text to fill they are also spelled out, to show where two battles part.
/// One writer may take many steps in a row: its hash then covers them all.
class BattleStateWriter {
public:
    explicit BattleStateWriter(std::string* text = nullptr) : mText(text) {}

    /// Opens the values of one thing: a line of the text.
    void Section(std::string_view name, int64_t id = 0) {
        Mix(id);
        if (mText != nullptr) {
            SpellSection(name, id);
        }
    }

    void Write(std::string_view name, int64_t value) {
        Mix(value);
        if (mText != nullptr) {
            Spell(name, value);
        }
    }

    void Write(std::string_view name, BattleNumber value) { Write(name, value.RawValue); }
    void Write(std::string_view name, const BattleUid& uid);
    void Write(std::string_view name, const UidSet& uids);
    /// By its bit pattern.
    void WriteFloat(std::string_view name, float value);

    uint64_t Hash() const { return mHash; }

private:
    static constexpr uint64_t HASH_MULTIPLIER = 0x9E3779B97F4A7C15ULL;

    void Mix(int64_t value) {
        mHash = (mHash ^ static_cast<uint64_t>(value)) * HASH_MULTIPLIER;
        // A product only carries upward; this lets the high bits reach the low ones.
        mHash ^= mHash >> 32;
    }

    void SpellSection(std::string_view name, int64_t id);
    void Spell(std::string_view name, int64_t value);

    uint64_t mHash = HASH_MULTIPLIER;
    std::string* mText;
};

} // namespace Battle
