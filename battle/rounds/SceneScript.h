#pragma once

#include <cstdint>

#include "base/collections/StackHashSet.h"
#include "battle/core/BattleFwd.h"
#include "serialization/IDataSerializable.h"

namespace Battle {

/// Runs the rounds of a battle on the scene's global timer. A round is a rest, in which the players shop and place
/// their heroes, and then a fight. A derived script says when a fight is over and when the battle is.
class SceneScript : public Quarn::IDataSerializable {
public:
    /// It stays true after a battle that ended where the next rest would have begun.
    virtual bool IsResting() const { return RestTimeout > 0; }
    /// From the first round until `BattleGameOverEvent`. Commands act only then.
    bool IsInProgress() const { return RoundIndex >= 0 && !mIsOver; }
    bool IsOver() const { return mIsOver; }

    virtual void Start() { Rest(); }

    /// Begins the next round, or ends the battle when there is none.
    void Rest();
    /// Counts one second of rest down.
    void RestPassTime();
    /// Begins the fight.
    void Fire();
    /// Ends the fight. The next rest follows a second later.
    void DelayRest();
    void ClearTimer();
    /// Clears the battlefield of all but the line-ups, and puts those back on their tiles at full health.
    void Reset();

    virtual void Describe(BattleStateWriter& writer) const;

    BattleScene* Scene = nullptr;
    /// 0 in the first round.
    int32_t RoundIndex = -1;
    /// The whole seconds of rest that are left.
    int32_t RestTimeout = 0;

protected:
    using KeptActors = Quarn::StackHashSet<uint32_t>;

    /// The three steps of `Reset`.
    virtual void ResetGetAllPlayerActors(KeptActors& kept);
    virtual void ResetRemoveAllObjects(const KeptActors& kept);
    virtual void ResetPlayerActors();

    /// Advances the round and pays for it. False when the battle has ended instead.
    virtual bool NextRound();
    /// Decides once a second whether the fight is over.
    virtual void FightingUpdate() = 0;
    virtual void OnRest() { Reset(); }
    virtual void OnFire() {}

    /// Gives every player the scene's `AddGold`.
    void PayPlayers();
    void EndBattle(uint8_t victoryTeam);

private:
    void ReturnHeroesToTiles(BattlePlayer& player);

    bool mIsOver = false;
};

} // namespace Battle
