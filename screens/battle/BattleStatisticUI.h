#pragma once

#include <map>

#include "screens/battle/BattleFoldOutUI.h"

namespace Battle {
struct AddObjectEvent;
struct BattleFireEvent;
struct PropertyChangeEvent;
struct RemoveObjectEvent;
} // namespace Battle

namespace Game {

struct BattleStatisticItemParams {
    uint32_t Sid = 0;
    uint32_t Uid = 0;
};

/// One hero's damage in the present fight, and its share of the total.
class BattleStatisticItemUI final : public UIScript, public IUIScriptParamable<BattleStatisticItemParams> {
public:
    using Params = BattleStatisticItemParams;

    Params P;
    int32_t DamageValue = 0;

    void SetParam(Params params) override { P = params; }
    void ClearValues();
    void RefreshProgress(int32_t totalValue);
    void AddDamageValue(int32_t totalValue, int32_t value);

protected:
    void OnBegin() override;

private:
    Weak<Text> mDamageUI;
    Weak<Image> mDamageRatioUI;
};

/// Ranks the player's heroes by the damage that they, their bullets and their summons have dealt in the present fight.
/// It counts while it is closed, too.
class BattleStatisticUI final : public BattleFoldOutUI {
public:
    static constexpr size_t MAX_ITEMS = 10;

    /// By the hero's uid.
    std::map<uint32_t, Weak<BattleStatisticItemUI>> Items;
    int32_t TotalDamage = 0;

    void SortItems();

protected:
    void OnBegin() override;
    void OnEnable() override;
    void Update() override;
    UIScript& Rival() const override;

private:
    float PlaceOfRank(size_t rank) const { return mItemHeight * static_cast<float>(rank); }
    void FitContent();

    void OnPropertyChange(const Battle::PropertyChangeEvent& event);
    void OnAddObject(const Battle::AddObjectEvent& event);
    void OnRemoveObject(const Battle::RemoveObjectEvent& event);
    void OnFire(const Battle::BattleFireEvent&);

    float mLastSortTime = 0;
    /// From one row to the next, which is downwards and so negative.
    float mItemHeight = 0;
};

} // namespace Game
