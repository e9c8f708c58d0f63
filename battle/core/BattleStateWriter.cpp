/*
 * Folds compound values into the running hash and appends them to the text, if there is one.
 * `SpellSection` and `Spell` use the text unchecked, so their callers test it for null first.
 */
#include "battle/core/BattleStateWriter.h"

#include <bit>

#include <fmt/core.h>

#include "battle/core/UidSet.h"

namespace Battle {

void BattleStateWriter::Write(std::string_view name, const BattleUid& uid) {
    for (const uint32_t id : {uid.SelfUid, uid.ActorUid, uid.ParentUid, uid.RootUid}) {
        Mix(id);
    }
    if (mText != nullptr) {
        *mText += fmt::format(" {}={}", name, uid.ToString());
    }
}

void BattleStateWriter::Write(std::string_view name, const UidSet& uids) {
    // The size goes in first, so that the hash tells where this set ends and the next values
    // begin.
    Mix(static_cast<int64_t>(uids.Count()));
    for (const uint32_t uid : uids) {
        Write(name, uid);
    }
}

void BattleStateWriter::WriteFloat(std::string_view name, float value) {
    Mix(std::bit_cast<uint32_t>(value));
    if (mText != nullptr) {
        *mText += fmt::format(" {}={}", name, value);
    }
}

void BattleStateWriter::SpellSection(std::string_view name, int64_t id) {
    *mText += fmt::format("{}{} {}:", mText->empty() ? "" : "\n", name, id);
}

void BattleStateWriter::Spell(std::string_view name, int64_t value) {
    *mText += fmt::format(" {}={}", name, value);
}

} // namespace Battle
