/*
 * Fills one hero card from the configuration tables and opens message boxes for what is clicked on
 * it. When the card begins, it wires its main click and draws the hero if one is already set. An
 * owner may later change `P.ActorSid` and call `RefreshData` to redraw the same card, which also
 * rebuilds the composition labels. Each label is a child script that looks up its own composition
 * and handles its own click.
 */
#include "screens/battle/shops/BattleActorCardUI.h"

#include "battle/actors/BattleActorConfig.h"
#include "engine/ui/FUIAtlasImage.h"
#include "engine/ui/FUIRawImage.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/MsgBox/content/MsgBoxActorUI.h"
#include "screens/MsgBox/content/MsgBoxCompoUI.h"
#include "screens/MsgBox/content/MsgBoxSkillInfoUI.h"
#include "screens/Screens.h"
#include "screens/boxes/QualityFrames.h"
#include "serialization/configuration/Config.h"

namespace Game {

using Quarn::Config;

void BattleActorCardUI::RefreshData() {
    const ActorViewCfg& view = Config<ActorViewCfg>::Get(P.ActorSid);
    const Battle::BattleActorConfig& hero = Config<Battle::BattleActorConfig>::Get(P.ActorSid);
    Q<Text>("name").SetString(view.Name);
    Q<FUIAtlasImage>("quality").SetSpriteFromName(QualityFrames::HeroCard(hero.Actor.Quality));
    Q<FUIRawImage>("show").Load(view.ShowIcon);
    Q<Text>("job").SetString(Lang::Get("battleJob" + std::to_string(view.Job)));
    ShowFirstSkill(hero.Actor.Skills);
    ShowCompositions();
}

// `P.OnClick` and `P.IsDisableClick` are read only here, so changing them later does not rewire
// the card.
void BattleActorCardUI::OnBegin() {
    if (!P.IsDisableClick) {
        Q<FUIClickable>("click").AddClickHandle(P.OnClick ? P.OnClick
                                                          : FUIClickable::Handle(this, &BattleActorCardUI::OnClick));
    }
    // With sid 0 nothing is looked up or drawn; the owner sets a sid later and calls `RefreshData`
    // itself.
    if (P.ActorSid != 0) {
        RefreshData();
    }
}

void BattleActorCardUI::ShowFirstSkill(const std::vector<uint32_t>& skills) {
    Q<Node>("skill").SetActive(!skills.empty());
    if (skills.empty()) {
        return;
    }
    // Only the first skill is shown. Its sid is copied into the handle, which therefore needs
    // neither the vector nor the card.
    const uint32_t sid = skills.front();
    Q<FUIAtlasImage>("skill").SetSpriteFromName(Config<SkillViewCfg>::Get(sid).Icon);
    Q<FUIClickable>("skill").SetClickHandle(
        [sid](FUIClickable&) { AllModuleDefines::MsgBox().OpenUI(std::make_shared<MsgBoxSkillInfoUI>(sid)); });
}

void BattleActorCardUI::ShowCompositions() {
    // Clears before the lookup, so that a hero without compositions does not keep the labels of
    // the one drawn before.
    ClearChildren();
    const auto* const compositions = Battle::BattleActorCompoFinder::ActorCompos().Find(P.ActorSid);
    if (compositions == nullptr) {
        return;
    }
    for (const BattleActorCompoEntryUI::Params& composition : *compositions) {
        AddChild<BattleActorCompoEntryUI>(QUI("compo entry").Instantiate(Q<Node>("compos")), composition, true);
    }
}

// Reads the sid at the moment of the click, so it follows every redraw.
void BattleActorCardUI::OnClick(FUIClickable&) {
    if (P.ActorSid != 0) {
        AllModuleDefines::MsgBox().OpenUI(std::make_shared<MsgBoxActorUI>(P.ActorSid));
    }
}

void BattleActorCompoEntryUI::OnBegin() {
    const CompoViewCfg& view = Config<CompoViewCfg>::Get(P.CompoSid);
    Q<Text>("name").SetString(view.Name);
    Q<FUIAtlasImage>("icon").SetSpriteFromName(view.Icon);
    Q<FUIButton>("btn").AddClickHandleVoid({this, &BattleActorCompoEntryUI::OnClick});
}

void BattleActorCompoEntryUI::OnClick() {
    AllModuleDefines::MsgBox().OpenUI(std::make_shared<MsgBoxCompoUI>(P.CompoSid));
}

} // namespace Game
