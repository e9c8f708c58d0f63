/*
 * Runs the home window: it wires the buttons to the other modules, shows the player's level, and
 * offers the level awards. RefreshLv draws the level and then calls RefreshLvAward, which picks
 * the award that ShowLvAward puts into the one shared item box. This runs whenever the window is
 * enabled and when experience or claimed awards change. A click on an award that is due goes
 * through ClaimLvAward to the server and ends in another refresh.
 */
#include "screens/Home/HomeUI.h"

#include <fmt/core.h>

#include "base/time/FTime.h"
#include "client/login/LoginService.h"
#include "client/net/GameNet.h"
#include "protocol/tables/ExpLvHelper.h"
#include "screens/MsgBox/MsgBoxTextUI.h"
#include "screens/MsgBox/content/MsgBoxItemsShowUI.h"
#include "screens/PanelSound.h"
#include "screens/Screens.h"
#include "screens/boxes/ItemBoxUI.h"
#include "screens/boxes/PlayerAssetInfoUI.h"

namespace Game {
namespace {

using Quarn::Config;

// The index of the "logout" label in ShowAccountOnClick; the two have to change together.
constexpr int32_t LOGOUT_BUTTON = 0;

void OpenOnClick(FUIButton& button, Module& target) {
    // The module is captured by reference, so it has to outlive the button.
    button.AddClickHandleVoid([&target] { target.OpenUI(); });
}

void TellOnClick(FUIButton& button, std::string text) {
    button.AddClickHandleVoid([text = std::move(text)] { AllModuleDefines::MsgBox().OpenUI(text); });
}

void OnCloseAccountBox(int32_t button) {
    if (button == LOGOUT_BUTTON) {
        LoginService::Logout();
    }
}

/// The box keeps what it was given, so that the player can still log out after the link is lost.
void ShowAccountOnClick(FUIButton& button, const PlayerData& player) {
    const Quarn::FDate lastLogin = Quarn::FTime::TimestampToDate(player.LastLoginTime, true);
    button.AddClickHandleVoid([text = fmt::format("id:{0}\n上次登录:{1}", player._id, lastLogin.ToString())] {
        std::vector labels{Lang::Get("logout"), Lang::Get("sure")};
        AllModuleDefines::MsgBox().OpenUI(std::make_shared<MsgBoxTextUI>(text, &OnCloseAccountBox, std::move(labels)));
    });
}

} // namespace

void HomeUI::RefreshLvAward() {
    const PlayerData* const player = LoginService::PlayerData();
    if (player == nullptr) {
        return;
    }
    const int32_t lv = ExpLvHelper::GetLv<PlayerExpCfg>(player->Exp);
    // Awards are claimed one level at a time, from the lowest. At level 5 with 3 as the last
    // claimed, 4 is offered, then 5; after that 6 is shown as the next.
    if (player->LastGetLvAward < lv) {
        ShowLvAward(player->LastGetLvAward + 1, true);
    } else if (std::cmp_less(lv, Config<PlayerExpCfg>::BottomKey())) {
        ShowLvAward(lv + 1, false);
    } else {
        // At the table's last level with everything claimed there is nothing left to show.
        LvAward->OnClickHook = nullptr;
        LvAward->Asset->GetNode().SetActive(false);
    }
}

void HomeUI::OnBegin() {
    OpenOnClick(Q<FUIButton>("setting"), AllModuleDefines::GameSetting());
    OpenOnClick(Q<FUIButton>("shop"), AllModuleDefines::LuckBox());
    OpenOnClick(Q<FUIButton>("battle level"), AllModuleDefines::BattleLevel());
    OpenOnClick(Q<FUIButton>("bag"), AllModuleDefines::Bag());
    TellOnClick(Q<FUIButton>("friend"), "功能开发中...");
    TellOnClick(Q<FUIButton>("about"), Lang::Get("aboutContent"));

    AddChild<PlayerAssetInfoUI>(QUI("assetInfo"));
    // Has to be set before the first refresh, which uses the pointer unchecked once there is a
    // player.
    LvAward = &AddChild<ItemBoxUI>(QUI("lv award"), false);
    AllModuleDefines::Login().Listen(EventAutoRemoveListener(), this, &HomeUI::OnPlayerDataChange);

    if (const PlayerData* const player = LoginService::PlayerData()) {
        auto& name = Q<FUIButton>("playerName");
        name.Label()->SetString(player->Name);
        ShowAccountOnClick(name, *player);
    }
}

void HomeUI::OnEnable() {
    MainUIScript::OnEnable();
    // Drawn here and not in OnBegin, so that a return to this window shows what was gained
    // elsewhere.
    RefreshLv();
}

void HomeUI::RefreshLv() {
    if (const PlayerData* const player = LoginService::PlayerData()) {
        const auto exp = ExpLvHelper::Create<PlayerExpCfg>(player->Exp);
        Q<Text>("lv").SetString("Lv." + std::to_string(exp.Lv));
        Q<Image>("lv progress").SetFill(exp.Normalized());
    }
    RefreshLvAward();
}

// A reconnection may bring these while the window stays in front.
void HomeUI::OnPlayerDataChange(const PlayerDataChangeEvent& event) {
    if (event.FieldName == "Exp" || event.FieldName == "LastGetLvAward") {
        RefreshLv();
    }
}

void HomeUI::ShowLvAward(int32_t lv, bool isDue) {
    LvAward->Asset->GetNode().SetActive(true);
    LvAward->SetData(Config<PlayerExpCfg>::Get(lv).Award, 1);
    LvAward->TextUI->SetString(Lang::Get(isDue ? "Getable" : "NextLvGetable"));
    LvAward->TextUI->SetColor(isDue ? Platform::Colors::GREEN : Platform::Colors::RED);
    LvAward->Q<Node>("shine").SetActive(isDue);
    // The same box serves for due and coming awards. A hook left from a due one would let the
    // player claim an award that is only announced.
    LvAward->OnClickHook = nullptr;
    if (isDue) {
        LvAward->OnClickHook = [this](ItemBoxUI& box) {
            // The sid is passed by value at the click, because a change of the player's data may
            // put the next award into the box before the reply arrives.
            Tasks().Start(ClaimLvAward(box.Sid));
            return true;
        };
    }
}

Task<> HomeUI::ClaimLvAward(uint32_t award) {
    const auto reply = co_await GameNet::Req(PlayerProto::CSGetLvAward{}).Send(true);
    if (!reply.IsSuccess()) {
        // The box is left as it is, so the award can be clicked again.
        co_return;
    }
    PlayPanelSound(*this, "award sound");
    AllModuleDefines::MsgBox().OpenUI(
        std::make_shared<MsgBoxItemsShowUI>(Lang::Get("CongratulationGain"), std::vector{award}));
    RefreshLvAward();
}

} // namespace Game
