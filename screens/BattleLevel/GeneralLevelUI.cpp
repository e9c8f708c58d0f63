/*
 * Shows what the selected difficulty costs and may earn, and starts its battle once the server has
 * agreed. The selected toggle is the one source of the level: its node's name is parsed into the
 * sid that the table lookups and the start request use. Selecting a toggle redraws rewards and
 * fee, while a change of the player's data redraws the fee alone.
 */
#include "screens/BattleLevel/GeneralLevelUI.h"

#include "base/reflection/SystemMethodExtensions.h"
#include "client/battle/BattleAssets.h"
#include "client/battle/BattleManager.h"
#include "client/net/GameNet.h"
#include "engine/EngineQuarnUtility.h"
#include "engine/ui/FUIToggle.h"
#include "platform/tween/Tweens.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/messages/SetValueBatch.h"
#include "protocol/tables/BattleLevelCfg.h"
#include "protocol/tables/RewardPoolCfg.h"
#include "screens/BattleLevel/BattleLevelUI.h"
#include "screens/Screens.h"
#include "screens/boxes/CostBoxUI.h"
#include "screens/boxes/Holdings.h"
#include "screens/boxes/ItemBoxUI.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using Quarn::Config;

constexpr float REWARD_POP_SECONDS = 0.3F;
constexpr float REWARD_STAGGER_SECONDS = 0.08F;

uint32_t LevelOf(const FUIToggle& toggle) {
    return Quarn::SystemMethodExtensions::ToUInt(toggle.GetNode().Name());
}

} // namespace

void GeneralLevelUI::OnBegin() {
    mCostUI = &AddChild<CostBoxUI>(QUI("cost"));
    mCostUI->IsAutoActive = true;
    Q<FUIButton>("start").AddClickHandleAsync(this, &GeneralLevelUI::OnClickFight);
    mToggleRootUI = &Q<FUIToggleRoot>("difficulty root");
    mToggleRootUI->OnSelectEvent.Add({this, &GeneralLevelUI::OnSetDifficulty});
    AllModuleDefines::Login().Listen(EventAutoRemoveListener(), this, &GeneralLevelUI::OnPlayerDataChange);
}

void GeneralLevelUI::OnSetDifficulty(FUIToggle& toggle) {
    const BattleLevelCfg& level = Config<BattleLevelCfg>::Get(LevelOf(toggle));
    ShowRewards(level.RewardPool);
    mCostUI->SetData(level.Cost);
    // The fee may be in gold or in sunstones, and the caption names which.
    const uint32_t currency = Holdings::CurrencyOf(level.Cost);
    mCostUI->Q<Text>("fee label").SetString(Lang::Get("entryFee" + std::to_string(currency)));
}

void GeneralLevelUI::OnPlayerDataChange(const PlayerDataChangeEvent&) {
    // The player's data can change before a difficulty is selected, and then there is no level to
    // price.
    if (mToggleRootUI->Selected) {
        mCostUI->SetData(Config<BattleLevelCfg>::Get(LevelOf(*mToggleRootUI->Selected)).Cost);
    }
}

void GeneralLevelUI::ShowRewards(uint32_t poolSid) {
    Node& container = Q<Node>("reward container");
    // Without this, the boxes of the difficulty selected before would stay beside the new ones.
    Quarn::EngineQuarnUtility::ClearChilds(container);
    const auto& groups = Config<RewardPoolCfg>::Get(poolSid).Rewards;
    for (size_t group = 0; group < groups.size(); ++group) {
        for (size_t entry = 0; entry < groups[group].size(); ++entry) {
            ItemBoxUI& box = BattleLevelUI::Of(*this).AddItemBox(*this, container);
            box.SetData(groups[group][entry].Sid, 1);
            // The delay is the entry's index times the group's number counted from one, in steps
            // of 0.08 s. The third entry of the second group waits 2 * 2 * 0.08 = 0.32 s.
            Tweens::Scale(box.Asset->GetNode(), 1, REWARD_POP_SECONDS)
                .From(0)
                .SetEase(Platform::EEase::OutBack)
                .SetDelay(static_cast<float>(entry * (group + 1)) * REWARD_STAGGER_SECONDS);
        }
    }
}

Task<> GeneralLevelUI::OnClickFight() {
    // A player who cannot pay is told here, before a request goes out.
    if (!mCostUI->IsSuccess()) {
        AllModuleDefines::MsgBox().OpenUI(Lang::Get("CostFailure"));
        co_return;
    }
    // Built before the first wait, so that the level whose files are checked is the one requested,
    // even if another difficulty is selected meanwhile.
    const BattleProto::CSStart request{.Sid = LevelOf(*mToggleRootUI->Selected),
                                       .Runes = BattleLevelUI::Of(*this).ChosenRunes()};
    // The server takes the fee as it answers, and a battle that then lacked a file could not give it back.
    if (!co_await BattleAssets::Check(request.Sid)) {
        co_return;
    }
    const auto reply = co_await GameNet::Req(request).Send<BattleProto::SCStart>(true);
    // The battle is set up from the reply, not from the request: the players, the own index and
    // the seed are known only from there.
    if (reply.IsSuccess()) {
        BattleManager::Start(reply.Data.Sid, reply.Data.Players, reply.Data.SelfPlayerIndex, reply.Data.Seed);
    }
}

} // namespace Game
