#pragma once

#include "battle/events/PlayerEvents.h"
#include "client/panels/UIScript.h"
#include "platform/Maths.h"

namespace Game {

class BattleActorView;
class BattleItemShopUI;
class ItemBoxUI;

/// The local player's items, one box for each and in their order. A click offers to sell or use an item, and a drag
/// onto a hero gives it to that hero. A command takes its index from the place that the box has when it is sent.
class BattleItemShopBagUI final : public UIScript {
protected:
    void OnBegin() override;
    void OnDisable() override { StopDragging(); }

private:
    BattleItemShopUI& Host() const;
    void CreateDragBox();
    ItemBoxUI& AddBox(uint32_t sid);
    void MakeDraggable(ItemBoxUI& box);
    void RefreshHint();
    static void OpenInfo(ItemBoxUI& box);

    void OnBeginDrag(FUIDraggable& draggable);
    void OnDrag(FUIDraggable&, Platform::Vec2 movement);
    void OnEndDrag(FUIDraggable&);
    void StopDragging();
    /// Moves the highlight; null takes it away.
    void Pick(BattleActorView* hero);

    void OnItemAdd(const Battle::PlayerItemAddEvent& event);
    void OnItemRemove(const Battle::PlayerItemRemoveEvent& event);

    Weak<Node> mContainerUI;
    Weak<UIAssetConfig> mItemBoxUI;
    /// Follows the pointer during a drag.
    Weak<ItemBoxUI> mDragingBox;
    /// The box in the bag that it stands for.
    Weak<ItemBoxUI> mDragSource;
    Weak<BattleActorView> mPicked;
};

} // namespace Game
