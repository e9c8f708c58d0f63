#pragma once

#include <optional>

#include "base/collections/ObjectPool.h"
#include "client/battle/IBattleWindow.h"
#include "client/panels/MainUIScript.h"
#include "platform/Maths.h"

namespace Battle {
struct AddObjectEvent;
struct HitTargetEvent;
struct PropertyChangeEvent;
} // namespace Battle

namespace Game {

class BattleActorSellUI;
class BattleActorShopUI;
class BattleBasicInfoUI;
class BattleComposUI;
class BattleGuiderUI;
class BattleHitValueTipsUI;
class BattleHUDUI;
class BattleItemShopUI;
class BattleRestUI;
class BattleStatisticUI;

/// The window over a battle. It holds the panels, which reach each other through it, and keeps a head-up bar over every
/// actor and a number over every hit. It begins before the battle starts up, so its panels see the first round.
class BattleUI final : public MainUIScript, public IBattleWindow {
public:
    Quarn::ObjectPool<BattleHUDUI> HUDPool;
    Quarn::ObjectPool<BattleHitValueTipsUI> HitValueTipsPool;
    Weak<BattleItemShopUI> ItemShopUI;
    Weak<BattleActorShopUI> ActorShopUI;
    Weak<BattleActorSellUI> ActorSellUI;
    Weak<BattleBasicInfoUI> BasicInfoUI;
    Weak<BattleRestUI> RestUI;
    Weak<BattleGuiderUI> GuiderUI;
    Weak<BattleStatisticUI> StatisticUI;
    Weak<BattleComposUI> ComposUI;

    BattleUI();
    ~BattleUI() override;

    /// The window of one of its panels.
    static BattleUI& Of(const UIScript& panel) { return dynamic_cast<BattleUI&>(*panel.Root); }

    bool IsRecordToHistory() const override { return false; }

    /// A copy of the layout, beside the original.
    static UIAssetConfig& InstantiateUI(const UIAssetConfig& layout);
    /// Where a point of the battlefield shows, from the window's middle. Absent while that cannot be told.
    std::optional<Platform::Vec2> ToWindowPoint(Platform::Vec3 worldPoint) const;
    bool Contains(Platform::Vec2 windowPoint) const;

    void ShowSellArea(uint32_t actorSid, uint8_t star) override;
    bool HideSellArea() override;
    void PlayDropSound() override;
    void OpenActorBox(uint32_t actorSid, uint32_t actorUid, BoxButton button) override;

protected:
    void OnBegin() override;
    void OnEnd() override;

private:
    void AddPanels();
    void SetUpPools();
    template <class Overlay>
    std::unique_ptr<Overlay> NewOverlay(std::string_view templateName);
    void Update();

    void OnAddObjectEvent(const Battle::AddObjectEvent& event);
    void OnHitTarget(const Battle::HitTargetEvent& event);
    void OnPropChangeEvent(FEvent& dispatcher, const Battle::PropertyChangeEvent& event);
};

} // namespace Game
