#pragma once

#include <vector>

#include "client/panels/UIScript.h"

namespace Game {

class BattleActorCardUI;

/// One slot of the hero offer: a card and its price. It only ever buys the hero that the player was shown.
class BattleActorShopProductUI final : public UIScript {
public:
    int32_t ProductIndex = 0;
    /// They turn the card over. It changes its face at the end of their first loop.
    std::vector<Weak<TweenAnimation>> Anims;

    /// Shows what the slot offers now.
    void Refresh();
    /// Shows how the hero on the card fits the player's heroes and purse.
    void RefreshHints();
    void AnimRefresh();

protected:
    void OnBegin() override;

private:
    uint32_t OfferedSid() const;
    void Buy(uint32_t shownSid);
    void OnClickBuy();
    void OpenInfo(FUIClickable&);

    Weak<BattleActorCardUI> mCard;
};

} // namespace Game
