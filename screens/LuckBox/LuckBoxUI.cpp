/*
 * Fills the two draw buttons from the config tables and carries a draw from the click to the
 * winnings. A click sends the request, and only a successful reply plays the sound, opens the
 * chest and puts the won items into a message box page. The sid kept in a button's `UserData` ties
 * its price, the request and the chest together.
 */
#include "screens/LuckBox/LuckBoxUI.h"

#include "client/net/GameNet.h"
#include "client/panels/TweenAnimationGroup.h"
#include "engine/ui/FUIAtlasImage.h"
#include "platform/scene/Delay.h"
#include "protocol/messages/LuckBoxProto.h"
#include "protocol/tables/ItemCfg.h"
#include "protocol/tables/LuckBoxCfg.h"
#include "protocol/tables/RewardPoolCfg.h"
#include "screens/MsgBox/content/MsgBoxItemsShowUI.h"
#include "screens/PanelSound.h"
#include "screens/Screens.h"
#include "screens/boxes/Holdings.h"
#include "screens/boxes/PlayerAssetInfoUI.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using Quarn::Config;

// Each sid also picks layout elements by name: 1 needs "draw btn 1" and "chest 1" besides its row
// in `LuckBoxCfg`.
constexpr std::array<uint32_t, 2> LUCK_BOX_SIDS{1, 2};

} // namespace

void LuckBoxUI::OnBegin() {
    Q<FUIButton>("close").AddClickHandleVoid({this, &LuckBoxUI::CloseSelf});
    Q<FUIButton>("reward show").AddClickHandleVoid(&OnClickRewardShow);
    for (const uint32_t sid : LUCK_BOX_SIDS) {
        DisplayDrawButton(sid);
    }
    AddChild<PlayerAssetInfoUI>(QUI("asset info"));
}

void LuckBoxUI::DisplayDrawButton(uint32_t sid) {
    const LuckBoxCfg& box = Config<LuckBoxCfg>::Get(sid);
    const UIAssetConfig& parts = QUI("draw btn " + std::to_string(sid));
    parts.Q<Text>("gold")->SetString(std::to_string(box.Cost.Count));
    parts.Q<FUIAtlasImage>("currency")->SetSpriteFromName(Config<ItemCfg>::Get(Holdings::CurrencyOf(box.Cost)).Icon);

    auto& button = parts.GetNode().GetComponent<FUIButton>();
    button.Label()->SetString(box.Name);
    // `Draw` reads this back with an `any_cast` to `uint32_t`, which throws on any other type, so
    // the type must stay exactly this one.
    button.UserData = sid;
    button.AddClickHandleAsync(this, &LuckBoxUI::Draw);
}

Task<> LuckBoxUI::Draw(FUIClickable& button) {
    const auto sid = std::any_cast<uint32_t>(button.UserData);
    auto reply = co_await GameNet::Req(LuckBoxProto::Draw{sid}).Send<LuckBoxProto::Result>(true);
    if (!reply.IsSuccess()) {
        co_return;
    }
    PlayPanelSound(*this, "luck sound");
    co_await OpenChest(sid);
    AllModuleDefines::MsgBox().OpenUI(
        std::make_shared<MsgBoxItemsShowUI>(Lang::Get("CongratulationGain"), std::move(reply.Data.Items)));
}

// The player has paid, so nothing may close the window before the winnings are shown.
Task<> LuckBoxUI::OpenChest(uint32_t sid) {
    DisableInput(true);
    // `PlayForward` gives the seconds to wait, so the winnings follow the animation.
    co_await Platform::Delay::Seconds(Q<TweenAnimationGroup>("chest " + std::to_string(sid)).PlayForward());
    // Back to the window's own state and not simply to false, so a window that is disabled by now
    // stays without input.
    DisableInput(IsDisabled);
}

void LuckBoxUI::OnClickRewardShow() {
    std::vector<uint32_t> items;
    // Walks the whole table, and an item that is in two groups is listed twice: 5, 6 and 6, 7 give
    // 5, 6, 6, 7.
    for (const auto [sid, box] : Config<LuckBoxCfg>::GetIterator()) {
        for (const auto& group : Config<RewardPoolCfg>::Get(box.RewardPool).Rewards) {
            std::ranges::transform(group, std::back_inserter(items), &SidValueData::Sid);
        }
    }
    AllModuleDefines::MsgBox().OpenUI(std::make_shared<MsgBoxItemsShowUI>("", std::move(items)));
}

} // namespace Game
