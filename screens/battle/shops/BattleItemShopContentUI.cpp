/*
 * Shows the goods of the item shop and sends the commands to buy them or to refresh the offer at a
 * chosen tier. The selected toggle gives the tier, which sets the refresh price, the odds text and
 * whether combining is offered. Each refresh event replaces all boxes, while a purchase only marks
 * its box as sold. Boxes, click handles and commands all share the slot number of the offer.
 */
#include "screens/battle/shops/BattleItemShopContentUI.h"

#include "base/text/NumberFormat.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattlePrices.h"
#include "battle/players/BattleSettings.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/text/WordPair.h"
#include "engine/ui/FUIToggle.h"
#include "platform/tween/Tweens.h"
#include "screens/MsgBox/MsgBoxTextUI.h"
#include "screens/MsgBox/content/MsgBoxItemShowUI.h"
#include "screens/PanelSound.h"
#include "screens/Screens.h"
#include "screens/battle/BattleBasicInfoUI.h"
#include "screens/battle/BattleUI.h"
#include "screens/battle/shops/ItemShopCommands.h"
#include "screens/boxes/CostBoxUI.h"
#include "screens/boxes/ItemBoxUI.h"
#include "screens/boxes/QualityFrames.h"
#include "screens/boxes/ShopItemBoxUI.h"

namespace Game {
namespace {

using Battle::BattleSettings;

constexpr float GROW_SECONDS = 0.3F;
constexpr float GROW_DELAY_PER_SLOT = 0.05F;
// Tiers count from 0, so the combine button appears from the third toggle on.
constexpr int32_t FIRST_COMBINING_TIER = 2;
constexpr int32_t COMBINE_BUTTON = 1;

// Each chance is a weight divided by the total of its tier: 30 of 100 gives 0.3. The total comes
// from a separate table, which has to match the weights for the chances to add up to 1.
std::string OddsText(int32_t tier) {
    const std::vector<int32_t>& weights = BattleSettings::G().ItemShopRefreshWeights.at(tier);
    const auto total = static_cast<float>(Battle::BattlePlayerItemShop::RefreshTotalWeights().at(tier));
    std::string odds;
    for (int32_t quality = 0; quality < std::ssize(weights); ++quality) {
        odds += quality > 0 ? "，" : "";
        // Both sides are floats; whole numbers would cut nearly every chance to 0.
        const float chance = static_cast<float>(weights[quality]) / total;
        odds += WordPair(QualityFrames::QualityName(quality), Quarn::FormatNumber(chance, "p2"));
    }
    return odds;
}

void OfferCombining() {
    const auto onClose = [](int32_t button) {
        if (button == COMBINE_BUTTON) {
            AllModuleDefines::MsgBox().OpenUI("开发中");
        }
    };
    AllModuleDefines::MsgBox().OpenUI(
        std::make_shared<MsgBoxTextUI>("三件高级可合成神级\n三件神级可随机合成 传奇神兵 或者 符文", onClose,
                                       std::vector<std::string>{"取消", "合成"}));
}

} // namespace

void BattleItemShopContentUI::OnBegin() {
    mContainerUI = &Q<Node>("container");
    mItemBoxUI = &QUI("item box");
    mRefreshQualityUI = &Q<FUIToggleRoot>("refresh quality");
    mCombineUI = &Q<FUIButton>("combine");
    mRefreshCost = &AddChild<CostBoxUI>(QUI("refresh cost"), false);

    Q<FUIButton>("refresh").AddClickHandleVoid({this, &BattleItemShopContentUI::OnClickRefresh});
    mCombineUI->AddClickHandleVoid(&OfferCombining);
    mRefreshQualityUI->OnSelectEvent.Add({this, &BattleItemShopContentUI::OnSelectTier});

    Battle::BattlePlayer& player = BattleManager::SelfPlayer();
    player.Listen(this, &BattleItemShopContentUI::OnShopRefresh);
    player.Listen(this, &BattleItemShopContentUI::OnShopBuy);
    player.Listen(this, &BattleItemShopContentUI::OnGoldChange);
    // Comes after the listeners and the node lookups, because the goods go into `mContainerUI` and
    // the tier is read from `mRefreshQualityUI`.
    RebuildGoods();
    RefreshTier();
}

// The order of the toggles in the layout is the tier, and it indexes both the price and the weight
// tables. A toggle must be selected, since the pointer is not checked.
int32_t BattleItemShopContentUI::Tier() const {
    return mRefreshQualityUI->Selected->GetNode().SiblingIndex();
}

void BattleItemShopContentUI::RefreshTier() {
    if (!BattleManager::Scene()) {
        return;
    }
    mRefreshCost->SetData(BattleManager::SelfPlayer().Gold(), BattleSettings::G().ItemShopRefreshPrices.at(Tier()));
    mCombineUI->GetNode().SetActive(Tier() >= FIRST_COMBINING_TIER);
    Q<Text>("odds info").SetString(OddsText(Tier()));
}

void BattleItemShopContentUI::RebuildGoods() {
    // At once, so that a box that is open for the old goods can no longer buy.
    while (mContainerUI->ChildCount() > 0) {
        // The loop ends only because the child count falls at once; a delayed destruction would
        // keep it running forever.
        mContainerUI->Child(0).DestroyNow();
    }
    const std::vector<uint32_t>& offer = BattleManager::SelfPlayer().ItemShop.SellingItems;
    // Every slot gets an entry, and an empty one stays null. An offer of 5, 0, 8 makes two boxes,
    // held at 0 and 2, so an index here is still the slot that commands and events use.
    mSellingItems.assign(offer.size(), nullptr);
    for (int32_t slot = 0; slot < std::ssize(offer); ++slot) {
        if (offer[slot] != 0) {
            mSellingItems[slot] = &AddGoods(slot, offer[slot]);
        }
    }
}

ShopItemBoxUI& BattleItemShopContentUI::AddGoods(int32_t slot, uint32_t sid) {
    auto& goods = AddChild<ShopItemBoxUI>(mItemBoxUI->Instantiate(*mContainerUI), false);
    // The handles keep the slot and not the box's place in the container, which differs once an
    // empty slot comes before it.
    goods.SetData(sid, 1, Battle::BattlePrices::Item(sid), [this, slot](ShopItemBoxUI&) { Buy(slot); });
    goods.ItemBox->OnClickHook = [this, slot](ItemBoxUI& item) {
        OpenInfo(item, slot);
        return true;
    };
    // Goods appear one after another when the panel is showing: slot 3 waits 0.15 seconds. In a
    // disabled panel they get no animation.
    if (!IsDisabled) {
        Tweens::Scale(goods.Asset->GetNode(), 1, GROW_SECONDS)
            .From(0.0F)
            .SetEase(Platform::EEase::OutBack)
            .SetDelay(static_cast<float>(slot) * GROW_DELAY_PER_SLOT);
    }
    return goods;
}

void BattleItemShopContentUI::OpenInfo(const ItemBoxUI& item, int32_t slot) {
    const auto page = std::make_shared<MsgBoxItemShowUI>();
    page->SetData(item.Sid, item.Count);
    page->Btns = {Lang::Get("buy")};
    // The goods end with their offer, and with this panel at the latest.
    page->OnClose = [this, goods = mSellingItems[slot], slot](int32_t button) {
        if (goods && button == 0) {
            Buy(slot);
        }
    };
    AllModuleDefines::MsgBox().OpenUI(page);
}

// The slot must hold a box, as the pointer is used unchecked; the callers are handles of goods
// that were put there.
void BattleItemShopContentUI::Buy(int32_t slot) {
    const ShopItemBoxUI& goods = *mSellingItems[slot];
    const int32_t price = Battle::BattlePrices::Item(goods.ItemBox->Sid);
    // The sold mark is tested first, so sold goods never reach the gold check.
    if (!goods.SoldUI->IsActive() && BattleUI::Of(*this).BasicInfoUI->CheckGold(price)) {
        PushItemShopCommand(EItemShopCommand::Buy, slot);
    }
}

void BattleItemShopContentUI::OnClickRefresh() {
    if (BattleUI::Of(*this).BasicInfoUI->CheckGold(BattleSettings::G().ItemShopRefreshPrices.at(Tier()))) {
        // Sends the same tier whose price was just checked.
        PushItemShopCommand(EItemShopCommand::Refresh, Tier());
    }
}

void BattleItemShopContentUI::OnShopRefresh(const Battle::PlayerItemShopRefreshEvent&) {
    RebuildGoods();
    PlayPanelSound(*this, "shuffle sound");
}

void BattleItemShopContentUI::OnShopBuy(const Battle::PlayerItemShopBuyEvent& event) {
    // The box stays in place as sold until the next refresh, so the slots of the other goods do
    // not move.
    mSellingItems.at(event.Index)->SoldUI->SetActive(true);
    PlayPanelSound(*this, "coin sound");
}

} // namespace Game
