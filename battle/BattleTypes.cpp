#include "battle/BattleTypes.h"

#include "battle/actors/BattleActorConfig.h"
#include "battle/bullets/BattleBulletConfig.h"
#include "battle/effects/BattleEffectData.h"
#include "battle/scene/BattleSceneData.h"
#include "battle/skills/BattleSkillAction.h"
#include "battle/skills/BattleSkillData.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

using Quarn::EValueFlags;
using Quarn::TypeAssistant;

void RegisterSceneTypes() {
    Config<BattleSceneData>::Register("scenes");
    Config<BattleSceneMapData>::Register("maps");
    TypeAssistant::Register<BattleSceneEmbedObjectData>();
}

void RegisterCombatTypes() {
    Config<BattleActorConfig>::Register("actors", EValueFlags::StoreRawData);
    Config<BattleSkillData>::Register("战斗技能");
    Config<BattleBulletConfig>::Register("战斗子弹", EValueFlags::StoreRawData);
    Config<BattleEffectData>::Register("effects");
    TypeAssistant::Register<HitSkillAction>();
}

} // namespace

void RegisterBattleTypes() {
    RegisterSceneTypes();
    RegisterCombatTypes();
}

} // namespace Battle
