/*
 * Checks that rows of the battle tables refer to rows that exist and hold values that fit
 * together. CheckBattleTables hands the rows of a table to the function for their type.
 * CheckReferences does the general part: it walks the fields of a record or script by reflection,
 * and TableNamedBy tells from a field's name where its sids must be found. The functions for the
 * types add what names cannot tell, such as ranges, hero sids and free tiles. As rows point into
 * other tables, those have to be loaded before the first check runs.
 */
#include <algorithm>
#include <set>

#include <fmt/core.h>

#include "battle/actors/BattleActorConfig.h"
#include "battle/bullets/BattleBulletConfig.h"
#include "battle/bullets/BattleBulletHitActions.h"
#include "battle/core/BattleUtility.h"
#include "battle/effects/BattleEffectData.h"
#include "battle/effects/spawning/BulletEffects.h"
#include "battle/items/BattleItemData.h"
#include "battle/players/BattleActorCompoData.h"
#include "battle/rounds/PVESceneScript.h"
#include "battle/scene/BattleSceneData.h"
#include "battle/skills/BattleSkillData.h"
#include "protocol/tables/ViewCfg.h"
#include "tools/pack/tables/TableChecks.h"
#include "tools/pack/tables/TableRow.h"

namespace Game {
namespace {

using namespace Battle;
using Quarn::AnyView;
using Quarn::ConfigTable;
using EName = BattleProperty::EName;

/// Distances are exclusive.
constexpr int32_t MELEE_DISTANCE = 2;

/// The table whose rows a field names, or null. Records and scripts name such fields alike, so a new script is covered
/// as long as it keeps to the custom.
const ConfigTable* TableNamedBy(std::string_view field) {
    // Singular names such as TargetAddEffect do not match the suffix; CheckHit follows those.
    if (field.ends_with("Effects") || field == "TargetSid" || field == "ListenSid") {
        return &Config<BattleEffectData>::Table();
    }
    if (field == "BulletSid" || field == "Sids") {
        return &Config<BattleBulletConfig>::Table();
    }
    if (field == "ActorSid" || field == "BaseSid" || field == "Enemys") {
        return &Config<BattleActorConfig>::Table();
    }
    // Null means that the field is not checked as a sid.
    return field == "Skills" ? &Config<BattleSkillData>::Table() : nullptr;
}

/// The value is a sid, a sid with a count, or lists of them to any depth.
void CheckSids(const TableRow& row, std::string_view field, AnyView value, const ConfigTable& table) {
    // An array comes back here for its elements, so [[1, 2], [3]] ends in three lookups. What is
    // neither an array nor a counted sid is read as a plain uint32_t.
    if (value.Type->Kind == Quarn::ETypeKind::Array) {
        Quarn::ForEachElement(value, [&](AnyView element) { CheckSids(row, field, element, table); });
    } else if (const auto* counted = value.As<BattleSidCount>()) {
        row.RequireIn(table, field, counted->Sid);
    } else {
        row.RequireIn(table, field, value.Get<uint32_t>());
    }
}

/// The text of a hit describes the effects that it adds, so they need views.
void CheckHit(const TableRow& row, const BattleHitData& hit) {
    for (const std::vector<BattleSidCount>* effects : {&hit.TargetAddEffect, &hit.AttackerAddEffect}) {
        for (const BattleSidCount& effect : *effects) {
            row.Follow<BattleEffectData>("the hit's effect", effect.Sid);
            row.Follow<EffectViewCfg>("the hit's effect", effect.Sid);
        }
    }
    // 0 means that the hit names no visual.
    if (hit.HitFXMaterialSid != 0) {
        row.Follow<FXMaterialCfg>("the hit's visual", hit.HitFXMaterialSid);
    }
}

/// Follows the sids and hits in the fields of a record or script.
template <class Record>
void CheckReferences(const TableRow& row, const Record& record) {
    const AnyView object = AnyView::Of(record);
    for (const Quarn::MemberInfo& member : object.Type->Members()) {
        const AnyView value{member.Type, member.In(object.Address)};
        if (const ConfigTable* table = TableNamedBy(member.Name)) {
            // A field with a known name is checked by that name. Any other matters just when it
            // holds a hit, and an unset hit is passed over.
            CheckSids(row, member.Name, value, *table);
        } else if (const auto* hit = value.As<SharedHitData>(); hit != nullptr && *hit != nullptr) {
            CheckHit(row, **hit);
        }
    }
}

// Being in the actor table is not enough: the sid also has to pass the hero test.
void RequireHero(const TableRow& row, std::string_view column, uint32_t sid) {
    row.Follow<BattleActorConfig>(column, sid);
    row.Require(BattleUtility::CheckIsHeroActorSid(sid), fmt::format("{} {} is no hero", column, sid));
}

void CheckActor(const TableRow& row, const BattleActorConfig& config) {
    const BattleActorData& actor = config.Actor;
    CheckReferences(row, config.Object);
    CheckReferences(row, actor);
    // TableNamedBy does not know this name, so CheckReferences passes it over and it is followed
    // here, with 0 for no bullet.
    if (actor.AttackBullet != 0) {
        row.Follow<BattleBulletConfig>("AttackBullet", actor.AttackBullet);
    }
    row.Require(actor.Prop(EName::Hp).Value > 0, "Hp must be above 0");
    row.Require(actor.Prop(EName::HpMax).Value > 0, "HpMax must be above 0, or blank to repeat Hp");
    // A distance of 2 reaches a target at 1, while a distance of 1 would end just before it.
    row.Require(actor.AttackDistance >= MELEE_DISTANCE, "AttackDistance reaches nobody: melee is 2");
}

void CheckBullet(const TableRow& row, const BattleBulletConfig& config) {
    CheckReferences(row, config.Object);
    // HitAction is a name and not a sid, so CheckReferences cannot cover it.
    row.Require(BattleBulletHitActions::Find(config.Bullet.HitAction) != nullptr,
                fmt::format("there is no HitAction '{}'", config.Bullet.HitAction));
}

void CheckSkill(const TableRow& row, const BattleSkillData& skill) {
    CheckReferences(row, skill);
    row.Require(skill.Selector.IsValid(), "without a Selector it is never cast");
    // Equal times fail too: a TriggerTime of 30 needs a Duration above 30.
    row.Require(skill.TriggerTime < skill.Duration.Value, "it ends before its TriggerTime");
}

void CheckEffect(const TableRow& row, const BattleEffectData& effect) {
    // The script is made just to look at its fields and is gone when the check returns.
    const auto script = effect.Script.New<BattleEffectScript>();
    row.Require(script != nullptr, "there is no Script");
    // The one script to which the sid 0 means something: any bullet.
    const auto* tuner = dynamic_cast<const OnCreateBulletSetHitActionParamsEffect*>(script.get());
    // With a BulletSid of 0 the fields of this script are left out as a whole; in other scripts a
    // 0 is looked up like any sid.
    if (tuner == nullptr || tuner->BulletSid != 0) {
        CheckReferences(row, *script);
    }
}

void CheckComposition(const TableRow& row, const BattleActorCompoData& composition) {
    // Starts empty for each composition, so a hero may be in several of them. For members 11, 12,
    // 11 the third insert finds 11 present and gives false.
    std::set<uint32_t> heroes;
    for (const BattleActorCompoMemberData& member : composition.Members) {
        RequireHero(row, "member", member.ActorSid);
        row.Require(heroes.insert(member.ActorSid).second, "with a member listed twice it is never complete");
        if (member.Effect != 0) {
            row.Follow<BattleEffectData>("effect", member.Effect);
            // The effect needs a row in both tables, its data and its view.
            row.Follow<EffectViewCfg>("effect", member.Effect);
        }
    }
}

void CheckItem(const TableRow& row, const BattleItemData& item) {
    const BattleItemAction* action = item.Action.get();
    row.Require(action != nullptr, "there is no Action");
    // Reads as "if equipable, then it can be equipped"; other items pass whatever their action is.
    row.Require(!HasFlag(item.Type, BattleItemData::EType::Equipable) || item.CanBeEquipped(),
                "an equipable item needs an Action that can be undone: AddProps or AddEffect");
    // Actions of other kinds pass without a look at their fields.
    if (const auto* recruit = dynamic_cast<const BattleItemAddActorAction*>(action)) {
        RequireHero(row, "actor", recruit->Sid);
    } else if (const auto* addition = dynamic_cast<const BattleItemAddEffectAction*>(action)) {
        row.Follow<BattleEffectData>("effect", addition->Sid);
    } else if (const auto* removal = dynamic_cast<const BattleItemRemoveEffectAction*>(action)) {
        row.Follow<BattleEffectData>("effect", removal->Sid);
    }
}

void CheckMap(const TableRow& row, const BattleSceneMapData& map) {
    const auto tileCount = std::ssize(map.MapTiles);
    // Width is tested first, because a remainder by 0 is undefined. 12 tiles with a Width of 4
    // make three rows; 13 would leave one over.
    row.Require(map.Width > 0 && tileCount > 0 && tileCount % map.Width == 0, "MapTiles do not make rows of Width");
    for (const auto& [name, points] : map.Points) {
        for (const int32_t point : points) {
            // The range is tested before the tile is read, since && stops at the first false. A
            // tile of 0 is free.
            row.Require(point >= 0 && point < tileCount && map.MapTiles[point] == 0,
                        fmt::format("point {} of '{}' is no free tile", point, name));
        }
    }
}

void CheckScene(const TableRow& row, const BattleSceneData& scene) {
    const auto& map = row.Follow<BattleSceneMapData>("MapSid", scene.MapSid);
    const auto script = scene.Script.New<SceneScript>();
    row.Require(script != nullptr, "there is no Script");
    const auto* waves = dynamic_cast<const PVESceneScript*>(script.get());
    // Other scripts are done here; waves and their points concern PVESceneScript alone.
    if (waves == nullptr) {
        return;
    }
    // Looks up the actors in Enemys, whose name TableNamedBy knows. An empty list would pass,
    // hence the next check.
    CheckReferences(row, *waves);
    row.Require(!waves->Enemys.empty(), "there are no waves");
    for (const std::string_view name : {PVESceneScript::BASE_POINTS, PVESceneScript::ENEMY_POINTS}) {
        const auto points = map.Points.find(std::string(name));
        // Both lists must be there and hold a point. That the points are free tiles is checked by
        // CheckMap, on the map's own row.
        row.Require(points != map.Points.end() && !points->second.empty(),
                    fmt::format("map {} has no points '{}'", map.Sid, name));
    }
}

} // namespace

// The tables can be checked in any order, since the functions keep nothing from one row to the
// next.
void CheckBattleTables(ImportJob& job) {
    TableRow::ForEach<BattleActorConfig>(job, &CheckActor);
    TableRow::ForEach<BattleBulletConfig>(job, &CheckBullet);
    TableRow::ForEach<BattleSkillData>(job, &CheckSkill);
    TableRow::ForEach<BattleEffectData>(job, &CheckEffect);
    TableRow::ForEach<BattleActorCompoData>(job, &CheckComposition);
    TableRow::ForEach<BattleItemData>(job, &CheckItem);
    TableRow::ForEach<BattleSceneMapData>(job, &CheckMap);
    TableRow::ForEach<BattleSceneData>(job, &CheckScene);
}

} // namespace Game
