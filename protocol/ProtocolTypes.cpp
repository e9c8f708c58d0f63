#include "protocol/ProtocolTypes.h"

#include "protocol/account/PlayerData.h"
#include "protocol/messages/BagProto.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/messages/BattleServerProto.h"
#include "protocol/messages/FeedbackProto.h"
#include "protocol/messages/LuckBoxProto.h"
#include "protocol/messages/PlayerProto.h"
#include "protocol/messages/TeamProto.h"
#include "protocol/messages/UserProto.h"
#include "protocol/tables/BattleLevelCfg.h"
#include "protocol/tables/ExpCfg.h"
#include "protocol/tables/ItemCfg.h"
#include "protocol/tables/LuckBoxCfg.h"
#include "protocol/tables/RewardPoolCfg.h"
#include "protocol/tables/ViewCfg.h"
#include "serialization/configuration/Config.h"

namespace Game {

using Quarn::Config;
using Quarn::TypeAssistant;

void RegisterProtocolTypes() {
    Config<ActorExpCfg>::Register("hero_levels");
    Config<PlayerExpCfg>::Register("player_levels");
    Config<BattleLevelCfg>::Register("levels");
    Config<ItemCfg>::Register("items");
    Config<LuckBoxCfg>::Register("luck_boxes");
    Config<EquipmentUpgradeCfg>::Register("upgrades");
    Config<RewardPoolCfg>::Register("reward_pools");

    Config<ActorViewCfg>::Register("actor_views");
    Config<CompoViewCfg>::Register("composition_views");
    Config<EffectViewCfg>::Register("effect_views");
    Config<FXMaterialCfg>::Register("hit_views");
    Config<SkillViewCfg>::Register("skill_views");

    TypeAssistant::Register<PlayerData, BagItemData, BattleServerConnectionData, TeamData>();
    TypeAssistant::Register<UserProto::Login, UserProto::SdkLogin, UserProto::SetUserInfo>();
    TypeAssistant::Register<PlayerProto::CSPlayerPrefs, PlayerProto::CSGetLvAward, PlayerProto::Logout,
                            PlayerProto::MsgBox, PlayerProto::SetValue>();
    TypeAssistant::Register<BattleProto::CSStart, BattleProto::SCStart, BattleProto::CSOver, BattleProto::SCOver,
                            BattleProto::CSMatch, BattleProto::SCBattleServer>();
    TypeAssistant::Register<BagProto::Use, BagProto::Upgrade, LuckBoxProto::Draw, LuckBoxProto::Result>();
    TypeAssistant::Register<FeedbackProto::Data, FeedbackProto::RecordException, BattleServerProto::Command>();
    TypeAssistant::Register<TeamProto::CSGetAll, TeamProto::SCGetAll, TeamProto::CSJoin, TeamProto::Kickout,
                            TeamProto::CSPassword>();
}

} // namespace Game
