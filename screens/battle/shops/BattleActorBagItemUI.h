#pragma once

#include "base/map/HexMapPos.h"
#include "battle/events/PlayerEvents.h"
#include "client/panels/UIAssetConfig.h"

namespace Game {

class BattleUI;

/// One hero on the bench. A click offers to sell it, and in a rest it can be dragged onto a tile or the sell area.
class BattleActorBagItemUI final : public Quarn::Tracked {
public:
    const int32_t BagIndex;
    const Weak<UIAssetConfig> Asset;

    BattleActorBagItemUI(BattleUI& window, UIAssetConfig& asset, int32_t bagIndex)
        : BagIndex(bagIndex), Asset(&asset), mWindow(window) {}

    BattleActorBagItemUI& Initialize(uint32_t sid);
    /// Also draws the eye to the stars.
    void SetStar(uint8_t star);
    /// Calls off a drag from this slot, if there is one.
    void ClearDraging();

    Battle::BattlePlayerActorBagItem Hero() const { return mHero; }

private:
    void OpenInfo();
    void OnBeginDrag(FUIDraggable&);
    void OnEndDrag(FUIDraggable&);
    void Place(Quarn::HexMapPos tile) const;

    BattleUI& mWindow;
    Battle::BattlePlayerActorBagItem mHero;
    Weak<Node> mDraggedModel;
    bool mIsDraging = false;
};

} // namespace Game
