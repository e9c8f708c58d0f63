/*
 * Shows one hero of the player's bag and turns clicks and drags into battle commands. A click
 * opens an info box that can sell the hero. A drag, allowed only in a rest, creates a model for
 * the raycaster to move and opens the sell area, and its end sells the hero, places it or does
 * nothing. mIsDraging spans that time and guards the cleanup. The item changes nothing in the bag
 * itself; it only pushes commands that name BagIndex.
 */
#include "screens/battle/shops/BattleActorBagItemUI.h"

#include <algorithm>

#include "battle/actors/BattleActorConfig.h"
#include "battle/core/BattleUtility.h"
#include "battle/objects/BattleObject.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/HeroSellLabel.h"
#include "client/battle/input/BattleObjectRaycaster.h"
#include "client/battle/views/BattleObjectView.h"
#include "engine/assets/AssetLoaderSceneObject.h"
#include "engine/ui/FUIAtlasImage.h"
#include "engine/ui/FUIDraggable.h"
#include "platform/tween/Tweens.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/MsgBox/content/MsgBoxActorUI.h"
#include "screens/Screens.h"
#include "screens/SmallTips/SmallTipsUI.h"
#include "screens/battle/BattleBasicInfoUI.h"
#include "screens/battle/BattleUI.h"
#include "screens/battle/shops/BattleActorSellUI.h"
#include "screens/boxes/QualityFrames.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using Quarn::Config;

constexpr float STAR_SWELL = 4;
constexpr float STAR_SWELL_SECONDS = 0.2F;
constexpr int THERE_AND_BACK = 2;

// Also false when there is no battle, so callers may use the scene after a true answer.
bool IsResting() {
    return BattleManager::Scene() && BattleManager::Scene()->Script->IsResting();
}

int32_t AccountLevelOf(uint32_t sid) {
    const auto& levels = BattleManager::SelfPlayer().Data.ActorLvs;
    const auto found = levels.find(sid);
    // A hero without an entry counts as level 1, and so does a stored 0; a stored 7 stays 7.
    return found != levels.end() ? std::max(found->second, 1) : 1;
}

void Sell(int32_t bagIndex) {
    BattleManager::PushCommand(Battle::PlayerSellActorCommand(true, BattleManager::SelfPlayerIndex(), bagIndex));
}

} // namespace

// Leaves the star alone: SetStar has to supply it before the sell label or the sell area reads it.
BattleActorBagItemUI& BattleActorBagItemUI::Initialize(uint32_t sid) {
    mHero.Sid = sid;
    const ActorViewCfg& view = Config<ActorViewCfg>::Get(sid);
    const uint8_t quality = Config<Battle::BattleActorConfig>::Get(sid).Actor.Quality;
    Asset->GetNode().SetActive(true);
    Asset->Q<Text>("name")->SetString(view.Name);
    Asset->Q<Text>("lv")->SetString("Lv." + std::to_string(AccountLevelOf(sid)));
    Asset->Q<FUIAtlasImage>("icon")->SetSpriteFromName(view.Icon);
    Asset->Q<FUIAtlasImage>("bg")->SetSpriteFromName(QualityFrames::HeroPortrait(quality));

    Asset->Q<FUIClickable>("click")->AddClickHandleVoid({this, &BattleActorBagItemUI::OpenInfo});
    FUIDraggable& drag = *Asset->Q<FUIDraggable>("drag");
    drag.OnBeginDragEvent = {this, &BattleActorBagItemUI::OnBeginDrag};
    drag.OnEndDragEvent = {this, &BattleActorBagItemUI::OnEndDrag};
    return *this;
}

void BattleActorBagItemUI::SetStar(uint8_t star) {
    mHero.Star = star;
    Text& text = *Asset->Q<Text>("star");
    text.SetString(std::to_string(star) + Lang::Get("star"));
    // Finishes a swell that is still running. Otherwise the new one would start from a half-grown
    // size and return to that.
    Tweens::Complete(text.GetNode());
    // Grows to four times the size in 0.2 seconds and shrinks back in another 0.2.
    Tweens::Scale(text.GetNode(), STAR_SWELL, STAR_SWELL_SECONDS).SetYoyoLoops(THERE_AND_BACK);
    Tweens::Tint(text, Platform::Colors::RED, STAR_SWELL_SECONDS).SetYoyoLoops(THERE_AND_BACK);
}

void BattleActorBagItemUI::ClearDraging() {
    // Lowers the flag while reading it, so a second call, or one without a drag, does nothing.
    if (!std::exchange(mIsDraging, false)) {
        return;
    }
    // The raycaster lets go of the model before the model is destroyed.
    BattleManager::Raycaster().Clear();
    if (mDraggedModel) {
        mDraggedModel->Destroy();
    }
    if (mWindow.ActorSellUI) {
        mWindow.ActorSellUI->DisableWithCheckInSellArea();
    }
}

void BattleActorBagItemUI::OpenInfo() {
    // A click that comes while the hero is being dragged must not open the box.
    if (mIsDraging) {
        return;
    }
    const auto page = std::make_shared<MsgBoxActorUI>(mHero.Sid);
    page->Btns = {HeroSellLabel(mHero.Sid, mHero.Star)};
    // The battle is asked and not this item, which hears nothing while the shop is closed.
    page->OnClose = [scene = BattleManager::Scene(), index = BagIndex, hero = mHero](int32_t) {
        // The bag may change while the box is open. The index and hero are copies from the time of
        // opening, and the sale goes ahead only if that slot still holds an equal hero.
        if (scene && BattleManager::SelfPlayer().ActorBag.Items.at(index) == hero) {
            Sell(index);
        }
    };
    AllModuleDefines::MsgBox().OpenUI(page);
}

void BattleActorBagItemUI::OnBeginDrag(FUIDraggable&) {
    if (!IsResting()) {
        // The flag stays down, so the matching OnEndDrag returns at once.
        return;
    }
    mIsDraging = true;
    const std::string& path = Config<ActorViewCfg>::Get(mHero.Sid).AssetPath;
    mDraggedModel = &Quarn::AssetLoaderSceneObject::Create(path, BattleManager::ActorRoot()).GetNode();
    // From here the raycaster works on the model, and ClearDraging has to undo it.
    BattleManager::Raycaster().Target = mDraggedModel;
    mWindow.ActorSellUI->EnableWithSetData(mHero.Sid, mHero.Star);

    // The model faces the way its team does by default on this scene's map.
    const int32_t angle = Battle::BattleUtility::GetTeamDefaultAngle(BattleManager::Scene()->Sid(),
                                                                     BattleManager::SelfPlayer().Data.Team);
    mDraggedModel->SetLocalAngles({0, BattleObjectView::YawOf(static_cast<float>(angle)), 0});
    // Out of sight until the pointer finds it a tile.
    mDraggedModel->SetLocalScale(Platform::Vec3(0));
}

void BattleActorBagItemUI::OnEndDrag(FUIDraggable&) {
    if (!mIsDraging) {
        return;
    }
    // Both answers are read before ClearDraging, which clears the raycaster and closes the sell
    // area.
    const std::optional<Quarn::HexMapPos> tile = BattleManager::Raycaster().MapPos;
    const bool isSold = mWindow.ActorSellUI->DisableWithCheckInSellArea();
    // First, since the command may be the end of this item.
    ClearDraging();
    // The sell area wins over a tile beneath it. Placing asks for the rest again, because the
    // fight may have begun during the drag.
    if (isSold) {
        Sell(BagIndex);
    } else if (tile && IsResting() && BattleManager::Scene()->Map.IsValid(*tile)) {
        Place(*tile);
    }
}

void BattleActorBagItemUI::Place(Quarn::HexMapPos tile) const {
    // With a positive excess the hero stays in the bag, and the player is told by how much the
    // limit would be passed.
    if (const int32_t excess = BattleManager::SelfPlayer().ActorBag.CheckPopulation(mHero.Sid); excess > 0) {
        mWindow.BasicInfoUI->PopulationTips(BattleBasicInfoUI::SHORTAGE_INTENSITY);
        SmallTipsUI::Show(Lang::Get("populationLimitTips", excess));
        return;
    }
    mWindow.PlayDropSound();
    // A tile that is taken gets no command, so the hero stays in the bag.
    if (BattleManager::Scene()->Map[tile] == Battle::BattleObject::FREE_TILE) {
        BattleManager::PushCommand(
            Battle::PlayerBagActorToFightingCommand(BattleManager::SelfPlayerIndex(), BagIndex, tile));
    }
}

} // namespace Game
