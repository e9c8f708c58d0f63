#include <fmt/core.h>

#include "battle/bullets/BattleBulletConfig.h"
#include "battle/scene/BattleSceneData.h"
#include "client/text/BattleTextFormatter.h"
#include "platform/graphics/Texture.h"
#include "protocol/tables/ItemCfg.h"
#include "protocol/tables/ViewCfg.h"
#include "tools/pack/tables/TableChecks.h"
#include "tools/pack/tables/TableRow.h"

namespace Game {
namespace {

using namespace Battle;

constexpr std::string_view ICONS = "art/icons#";
constexpr std::string_view PORTRAITS = "art/portraits#";

void ExpectOptional(const TableRow& row, const std::string& path) {
    if (!path.empty()) {
        row.ExpectAsset(path);
    }
}

void ExpectSprite(const TableRow& row, std::string_view atlas, const std::string& name) {
    row.Require(!name.empty(), "there is no Icon");
    row.ExpectAsset(std::string(atlas) + name);
}

/// For the rows that have an icon and a description with placeholders.
template <class View>
void CheckCaption(const TableRow& row, const View& view, std::string_view kind) {
    ExpectSprite(row, ICONS, view.Icon);
    try {
        BattleTextFormatter::Format(view.Description, kind, view.Sid);
    } catch (const std::exception& error) {
        row.Fail(fmt::format("Description: {}", error.what()));
    }
}

// A player can click every actor on the field, summons, enemies and the base as well as heroes, and its page shows its
// card. The card loads the picture on its own, so it must be one of art/pictures/, not a sprite of an atlas.
void CheckActorView(const TableRow& row, const ActorViewCfg& view) {
    ExpectSprite(row, PORTRAITS, view.Icon);
    row.ExpectAsset(view.AssetPath);
    row.Require(!view.ShowIcon.empty(), "there is no ShowIcon, so its card would be blank");
    row.ExpectAsset(view.ShowIcon, Platform::Texture::TYPE_NAME);
}

void CheckSkillView(const TableRow& row, const SkillViewCfg& view) {
    CheckCaption(row, view, "skill");
    ExpectOptional(row, view.StartFXAsset);
    ExpectOptional(row, view.TriggerFXAsset);
    ExpectOptional(row, view.HitFXAsset);
}

void CheckEffectView(const TableRow& row, const EffectViewCfg& view) {
    CheckCaption(row, view, "effect");
    ExpectOptional(row, view.FXPath);
    ExpectOptional(row, view.TriggerFXPath);
}

} // namespace

void CheckViews(ImportJob& job) {
    TableRow::ForEach<ActorViewCfg>(job, &CheckActorView);
    TableRow::ForEach<SkillViewCfg>(job, &CheckSkillView);
    TableRow::ForEach<EffectViewCfg>(job, &CheckEffectView);
    TableRow::ForEach<ItemCfg>(job, [](const auto& row, const auto& item) { CheckCaption(row, item, "item"); });
    TableRow::ForEach<CompoViewCfg>(job,
                                    [](const auto& row, const auto& view) { ExpectSprite(row, ICONS, view.Icon); });
    TableRow::ForEach<FXMaterialCfg>(job, [](const auto& row, const auto& view) { row.ExpectAsset(view.Path); });
    TableRow::ForEach<BattleBulletConfig>(
        job, [](const auto& row, const auto& config) { row.ExpectAsset(config.Bullet.AssetPath); });
    TableRow::ForEach<BattleSceneMapData>(job,
                                          [](const auto& row, const auto& map) { row.ExpectAsset(map.AssetPath); });
    // The texts were made without a language.
    BattleTextFormatter::Reset();
}

} // namespace Game
