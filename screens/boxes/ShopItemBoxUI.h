#pragma once

#include "client/panels/UIScript.h"
#include "platform/scene/Handler.h"

namespace Game {

class ItemBoxUI;

/// An item for sale, with its price on a button. Its piece is `ShopItemBox`.
class ShopItemBoxUI : public UIScript {
public:
    Handler<ShopItemBoxUI&> OnClickBuyHandler;
    ItemBoxUI* ItemBox = nullptr;
    Text* PriceUI = nullptr;
    Node* SoldUI = nullptr;

    /// A count of 0 shows the item as sold.
    ShopItemBoxUI& SetData(uint32_t sid, int32_t count, int32_t price, Handler<ShopItemBoxUI&> onClickBuy);
    /// Leaves the handler and the sold mark as they are.
    ShopItemBoxUI& SetData(uint32_t sid, int32_t count, int32_t price);

protected:
    void OnBegin() override;

private:
    void OnClickBuy();
};

} // namespace Game
