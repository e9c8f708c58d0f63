#pragma once

#include <cstdint>
#include <set>

#include "base/collections/SlimDictionary.h"
#include "battle/core/BattleFwd.h"

namespace Battle {

struct BattleActorCompoData;

/// Follows which compositions a player's line-up has, and keeps the bonuses of the complete ones on their heroes.
class BattleActorCompos {
public:
    explicit BattleActorCompos(BattlePlayer& player) : Player(player) {}

    /// Grants what is missing and takes back what is no longer due. Raises `CompoRefreshEvent` if a set has changed.
    void Refresh();

    /// These treat every copy of each member. A hero that has its bonus already does not get it again.
    void TryActivateCompoEffect(const BattleActorCompoData& data);
    void DeactiveCompoEffect(const BattleActorCompoData& data);

    BattlePlayer& Player;
    /// By composition, in the order of their first appearance, the sids of its members in the line-up. An entry stays
    /// when its set becomes empty.
    Quarn::SlimDictionary<uint32_t, std::set<uint32_t>> HaveCompos;

private:
    bool AddNewMembers();
};

} // namespace Battle
