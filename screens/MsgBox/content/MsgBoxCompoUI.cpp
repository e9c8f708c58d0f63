/*
 * Fills the page of a composition from the config tables, with a row for each member. A click on a
 * member opens its actor page on top, which stacks this one. On beginning, the page first removes
 * an earlier composition page from the stack, and in a battle the names are coloured by whether
 * the member is in the player's set.
 */
#include "screens/MsgBox/content/MsgBoxCompoUI.h"

#include <algorithm>

#include "battle/actors/BattleActorConfig.h"
#include "battle/players/BattleActorCompoData.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/text/BattleTextFormatter.h"
#include "engine/ui/FUIAtlasImage.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/MsgBox/MsgBoxUI.h"
#include "screens/MsgBox/content/MsgBoxActorUI.h"
#include "screens/Screens.h"
#include "screens/boxes/QualityFrames.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using Quarn::Config;

/// Null outside a battle, and for a composition of which the player has never fielded a member.
const std::set<uint32_t>* FindFightingMembers(uint32_t compoSid) {
    // A scene alone is not enough, since without an own player there are no compositions to look
    // into.
    if (!BattleManager::Scene() || BattleManager::SelfPlayerIndex() == BattleManager::NO_PLAYER) {
        return nullptr;
    }
    return BattleManager::SelfPlayer().Compos.HaveCompos.Find(compoSid);
}

} // namespace

void MsgBoxCompoUI::OnBegin() {
    DropEarlierCompoPage();
    const CompoViewCfg& view = Config<CompoViewCfg>::Get(Sid);
    Q<Text>("name").SetString(view.Name);
    Q<Text>("description").SetString(view.Description);
    Q<FUIAtlasImage>("icon").SetSpriteFromName(view.Icon);
    for (const auto& member : Config<Battle::BattleActorCompoData>::Get(Sid).Members) {
        AddMember(member);
    }
}

// Members lead to their compositions and those to their members, so the stack would grow without end.
void MsgBoxCompoUI::DropEarlierCompoPage() {
    const auto& stack = MsgBox().Histories;
    // Searched from the newest. One match is enough, because each composition page removes the one
    // before it as it begins.
    const auto earlier = std::find_if(stack.rbegin(), stack.rend(), [this](const auto& stacked) {
        const MsgBoxContentUI& page = *stacked;
        // This page can itself be stacked already, if another was opened while its layout loaded,
        // and it must not close itself.
        return &page != this && typeid(page) == typeid(MsgBoxCompoUI);
    });
    if (earlier != stack.rend()) {
        // This erases from the very vector that `stack` refers to, so `earlier` must not be used
        // afterwards.
        MsgBox().CloseContent(**earlier);
    }
}

void MsgBoxCompoUI::AddMember(const Battle::BattleActorCompoMemberData& member) {
    const uint32_t actorSid = member.ActorSid;
    const ActorViewCfg& view = Config<ActorViewCfg>::Get(actorSid);
    const uint8_t quality = Config<Battle::BattleActorConfig>::Get(actorSid).Actor.Quality;

    const UIAssetConfig& row = QUI("member").Instantiate(Q<Node>("member container"));
    // Switched on explicitly, so the template in the layout may be inactive.
    row.GetNode().SetActive(true);
    row.Q<FUIAtlasImage>("quality")->SetSpriteFromName(QualityFrames::HeroPortrait(quality));
    row.Q<FUIAtlasImage>("actor icon")->SetSpriteFromName(view.Icon);
    row.Q<FUIClickable>("click")->AddClickHandleVoid(
        [actorSid] { AllModuleDefines::MsgBox().OpenUI(std::make_shared<MsgBoxActorUI>(actorSid)); });
    // An effect of 0 means no bonus; the text then stays as the layout has it.
    if (member.Effect != 0) {
        const std::string& bonus = Config<EffectViewCfg>::Get(member.Effect).Description;
        row.Q<Text>("effect description")->SetString(BattleTextFormatter::Format(bonus, "effect", member.Effect));
    }

    Text& name = *row.Q<Text>("actor name");
    name.SetString(view.Name);
    // Without a set to compare with, the name keeps the layout's colour; otherwise the row
    // supplies one of two named colours.
    if (const auto* const fighting = FindFightingMembers(Sid)) {
        name.SetColor(row[fighting->contains(actorSid) ? "activated" : "unactivated"]);
    }
}

} // namespace Game
