/*
 * Registers the battle's types, in four groups run one after another by a single public function.
 * `Config` takes a type with a name and sometimes a flag, while `TypeAssistant` takes types alone.
 * The lists are written out by hand, except for the commands, which come from `BattleCommander`. A
 * new scene script, effect or item action therefore has to be added to its list here.
 */
#include "battle/BattleTypes.h"

#include "battle/actors/BattleActorConfig.h"
#include "battle/bullets/BattleBulletConfig.h"
#include "battle/commands/BattleCommander.h"
#include "battle/effects/BattleEffectData.h"
#include "battle/effects/behaviors/BehaviorEffects.h"
#include "battle/effects/behaviors/SkillEffects.h"
#include "battle/effects/chains/ChainEffects.h"
#include "battle/effects/hits/DamageEffects.h"
#include "battle/effects/hits/HitEffects.h"
#include "battle/effects/hits/HitRewardEffects.h"
#include "battle/effects/properties/HaloEffects.h"
#include "battle/effects/properties/PropEffects.h"
#include "battle/effects/spawning/BulletEffects.h"
#include "battle/effects/spawning/SummonEffect.h"
#include "battle/items/BattleItemData.h"
#include "battle/players/BattleActorCompoData.h"
#include "battle/players/BattleSettings.h"
#include "battle/rounds/PVESceneScript.h"
#include "battle/rounds/PVPSceneScript.h"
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
    TypeAssistant::Register<BattleSceneEmbedObjectData, PVESceneScript, PVPSceneScript>();
}

// Actors and bullets ask for `StoreRawData`; skills and effects name no flag and get the default.
// The flag belongs to the single registration, so a new config has to choose for itself.
void RegisterCombatTypes() {
    Config<BattleActorConfig>::Register("actors", EValueFlags::StoreRawData);
    // This name and the next are Chinese for "battle skills" and "battle bullets". They are part
    // of the registration, so translating them, or saving the file in another encoding, can change
    // the name that is registered.
    Config<BattleSkillData>::Register("战斗技能");
    Config<BattleBulletConfig>::Register("战斗子弹", EValueFlags::StoreRawData);
    Config<BattleEffectData>::Register("effects");
    TypeAssistant::Register<HitSkillAction>();
}

// One call for each theme: behaviours, skills, adding effects, damage, hits, triggers on hits and
// kills, properties, and spawning. A misspelt type does not compile, but one left out raises no
// error here.
void RegisterEffectScripts() {
    TypeAssistant::Register<DoSleepEffect, OnDeathEffect, OnDoAttackEffect, OnDoBehaviorTriggerEffect,
                            PlayerActorRoundRetainHpTillDeathEffect>();
    TypeAssistant::Register<SetSkillSelectorEffect, SetSkillDurationEffect, OnSkillTriggerEffect>();
    TypeAssistant::Register<NoneEffect, AddEffect, ActorsAddEffect, OnDelayAddEffect, OnSceneAddEffect,
                            OnStacksCountTriggerEffect, AddDurationEffect, SetDurationEffect>();
    TypeAssistant::Register<AddDamageEffect, HitDamageAllowCritEffect, OnHitTargetDamageForceCritEffect,
                            OnHitTargetDamageIntensifyEffect, OnBeHitDamageIntensifyEffect>();
    TypeAssistant::Register<HitActorsEffect, HitOwnerEffect, AttackHitRangeEffect>();
    TypeAssistant::Register<OnHitTargetTriggerEffect, OnSkillHitEffect, OnKillActorTriggerEffect,
                            OnBeDamageToPlayerGoldEffect>();
    TypeAssistant::Register<AddPropEffect, AddPropMoreEffect, SetPropEffect, HaloEffect, HaloPropEffect>();
    TypeAssistant::Register<CreateBulletEffect, CreateBulletForwardEffect, CreateBulletInCentralEffect,
                            CreateBulletInSkillPointEffect, ScatterShotEffect, OnCreateBulletSetHitActionParamsEffect,
                            SummonEffect>();
}

void RegisterEconomyTypes() {
    Config<BattleSettings>::Register("settings");
    Config<BattleActorCompoData>::Register("compositions");
    Config<BattleItemData>::Register("items");
    TypeAssistant::Register<BattleItemAddActorAction, BattleItemAddEffectAction, BattleItemAddGoldAction,
                            BattleItemAddLevelAction, BattleItemAddPopulationAction, BattleItemAddPropsAction,
                            BattleItemRefreshActorShopAction, BattleItemRemoveEffectAction>();
    // The commands are known here only as run-time type descriptions, so they go in one by one
    // instead of as template arguments. A command added to that list is picked up without a change
    // here. Each pointer is dereferenced unchecked, so the list must not hold null.
    for (const Quarn::TypeInfo* command : BattleCommander::CommandTypes()) {
        TypeAssistant::Register(*command);
    }
}

} // namespace

// Keeps no record of having run, so a second call repeats every registration. If one group throws,
// the groups after it are not registered.
void RegisterBattleTypes() {
    RegisterSceneTypes();
    RegisterCombatTypes();
    RegisterEffectScripts();
    RegisterEconomyTypes();
}

} // namespace Battle
