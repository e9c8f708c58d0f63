#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "battle/core/BattleDef.h"
#include "battle/core/BattleSidCount.h"
#include "battle/core/BattleUid.h"

namespace Battle {

struct BattleEffectData;

/// The effects on one object: adds them under their stacking rules, triggers them and lets them expire. Any hook or
/// listener may add or remove effects, its own included. A script ends exactly once, and stays readable until the step
/// is over.
class BattleEffectSystem {
public:
    /// How deep effects may add effects while being added. Only a cycle in the tables gets there.
    static constexpr int32_t MAX_NESTING = 64;

    explicit BattleEffectSystem(BattleObject& owner);
    BattleEffectSystem(const BattleEffectSystem&) = delete;
    BattleEffectSystem& operator=(const BattleEffectSystem&) = delete;

    /// In the order they were added. Adding or removing an effect invalidates the span.
    std::span<BattleEffectScript* const> AllEffects() const { return mAllEffects; }

    /// The instance of `sid` that was added last, or null.
    BattleEffectScript* Find(uint32_t sid) const;

    /// The new or refreshed script. Null when nothing was added, as when the owner or its actor is not in the scene.
    BattleEffectScript* AddConfigEffect(uint32_t sid, BattleUid addedbyUid, int32_t addStacksCount = 1);
    void AddConfigEffects(std::span<const uint32_t> sids, BattleUid addedbyUid, int32_t addStacksCount = 1);
    void AddConfigEffects(std::span<const BattleSidCount> sids, BattleUid addedbyUid);

    /// Takes `stacksCount` stacks away, or the whole effect when that is 0 or leaves none.
    void Remove(BattleEffectScript& script, int32_t stacksCount = 0);
    /// False when no effect has the sid.
    bool Remove(uint32_t sid, int32_t stacksCount = 0);
    bool Remove(BattleSidCount effect) { return Remove(effect.Sid, effect.Count); }
    void Remove(std::span<const uint32_t> sids, int32_t stacksCount);
    void Remove(std::span<const BattleSidCount> sids);

    /// Ends every effect without announcing it.
    void ClearAll();
    /// Removes every effect whose duration compares true with `value`.
    void ClearDuration(EBattleCompareOperator op, BattleNumber value);

    void Update();

    void Describe(BattleStateWriter& writer) const;

    BattleScene& Scene;
    BattleObject& Owner;

private:
    BattleEffectScript& Create(const BattleEffectData& data, uint32_t sid);
    void Restart(BattleEffectScript& script, BattleUid addedbyUid, uint8_t star) const;
    void Begin(BattleEffectScript& script, int32_t stacksCount);
    void List(BattleEffectScript& script, size_t position);
    void ForgetSid(uint32_t sid);
    void Release(BattleEffectScript& script);
    void Step(BattleEffectScript& script);

    template <class Visitor>
    void WalkBackward(Visitor visit);

    std::vector<BattleEffectScript*> mAllEffects;
    /// At most one script per sid. An object has few effects, so a list beats a map.
    std::vector<BattleEffectScript*> mSidEffects;
};

} // namespace Battle
