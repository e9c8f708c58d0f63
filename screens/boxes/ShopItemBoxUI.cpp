/*
 * Joins an item box, a price, a sold mark and a buy button. The longer SetData sets the mark and
 * the handler and leaves the rest to the shorter one; both need the pointers that OnBegin fills.
 */
#include "screens/boxes/ShopItemBoxUI.h"

#include "screens/Screens.h"
#include "screens/boxes/ItemBoxUI.h"

namespace Game {

ShopItemBoxUI& ShopItemBoxUI::SetData(uint32_t sid, int32_t count, int32_t price, Handler<ShopItemBoxUI&> onClickBuy) {
    SoldUI->SetActive(count <= 0);
    OnClickBuyHandler = std::move(onClickBuy);
    return SetData(sid, count, price);
}

ShopItemBoxUI& ShopItemBoxUI::SetData(uint32_t sid, int32_t count, int32_t price) {
    ItemBox->SetData(sid, count);
    PriceUI->SetString(std::to_string(price));
    return *this;
}

void ShopItemBoxUI::OnBegin() {
    ItemBox = &AddChild<ItemBoxUI>(QUI("item"));
    PriceUI = &Q<Text>("price");
    SoldUI = &Q<Node>("sold");
    Q<FUIButton>("buy").AddClickHandleVoid({this, &ShopItemBoxUI::OnClickBuy});
}

void ShopItemBoxUI::OnClickBuy() {
    // A copy, so that the handler may call SetData on this box and replace the stored one while it
    // runs.
    const auto handler = OnClickBuyHandler;
    handler.Invoke(*this);
}

} // namespace Game
