/*
 * Shows the player's items as boxes and turns clicks and drags into item commands. Boxes follow
 * the player's add and remove events, and the place of a box among its siblings is the item's
 * index in the bag. During a drag a separate box follows the pointer, a ray from the camera picks
 * the hero under it, and the release gives the item to the picked hero. Every way out of a drag
 * goes through `StopDragging`, which clears the shared drag state.
 */
#include "screens/battle/shops/BattleItemShopBagUI.h"

#include "battle/actors/BattleActor.h"
#include "battle/items/BattleItemData.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattlePrices.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleCamera.h"
#include "client/battle/input/BattleObjectRaycaster.h"
#include "client/battle/views/BattleActorView.h"
#include "engine/ui/FUIAtlasImage.h"
#include "engine/ui/FUIDraggable.h"
#include "platform/input/Input.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Rect.h"
#include "platform/ui/pointer/InputReceiver.h"
#include "screens/MsgBox/content/MsgBoxItemShowUI.h"
#include "screens/PanelSound.h"
#include "screens/Screens.h"
#include "screens/battle/shops/BattleItemShopUI.h"
#include "screens/battle/shops/ItemShopCommands.h"
#include "screens/boxes/ItemBoxUI.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using EItemType = Battle::BattleItemData::EType;

constexpr float GROW_SECONDS = 0.3F;
constexpr float ALPHA_OVER_HERO = 0.3F;
constexpr int32_t SELL_BUTTON = 0;
constexpr int32_t USE_BUTTON = 1;

// The type is a set of flags, so one item can answer true for several types.
bool IsOfType(const ItemBoxUI& box, EItemType type) {
    return HasFlag(Quarn::Config<Battle::BattleItemData>::Get(box.Sid).Type, type);
}

// Relies on boxes being appended in item order and destroyed at once. Any other node in the
// container, or a box inserted out of order, would shift the indexes sent with commands.
int32_t BagIndexOf(const ItemBoxUI& box) {
    return box.Asset->GetNode().SiblingIndex();
}

void Highlight(const BattleActorView* hero, float intensity) {
    if (Platform::Material* const body = hero != nullptr ? hero->BodyMat() : nullptr) {
        body->SetFloat(BattleActorView::SHADER_HIT, intensity);
    }
}

// Equipping addresses the target by its index in the player's line-up, using by its uid. Equipable
// is tested first: such an item dropped on an actor outside the line-up does nothing, even if it
// is also consumable.
void Give(const ItemBoxUI& item, const Battle::BattleActor& actor) {
    if (IsOfType(item, EItemType::Equipable)) {
        const int32_t fighterIndex = BattleManager::SelfPlayer().FightingActorIndexOf(actor.Uid.SelfUid);
        if (fighterIndex >= 0 && Battle::BattleUtility::CheckIsHeroActorSid(actor.ObjectData.Sid)) {
            PushItemShopCommand(EItemShopCommand::Equip, BagIndexOf(item), fighterIndex);
        }
    } else if (IsOfType(item, EItemType::ActorConsumable)) {
        PushItemShopCommand(EItemShopCommand::Use, BagIndexOf(item), actor.Uid.SelfUid);
    }
}

} // namespace

// The nodes must be found before any box is made from them. The events are listened to from here
// on and not per enabling, so the bag also follows changes while it is disabled.
void BattleItemShopBagUI::OnBegin() {
    mContainerUI = &Q<Node>("container");
    mItemBoxUI = &QUI("item box");
    CreateDragBox();

    Battle::BattlePlayer& player = BattleManager::SelfPlayer();
    player.Listen(this, &BattleItemShopBagUI::OnItemAdd);
    player.Listen(this, &BattleItemShopBagUI::OnItemRemove);
    for (const uint32_t sid : player.Data.Items) {
        AddBox(sid);
    }
}

// The cast throws if this panel is placed under any parent other than the item shop.
BattleItemShopUI& BattleItemShopBagUI::Host() const {
    return dynamic_cast<BattleItemShopUI&>(*Parent);
}

// Outside the shop's layout, which fades during a drag.
void BattleItemShopBagUI::CreateDragBox() {
    mDragingBox = &AddChild<ItemBoxUI>(mItemBoxUI->Instantiate(Root->Asset->GetNode()), false);
    mDragingBox->BorderUI->SetEnabled(false);
    mDragingBox->Q<Node>("click").AddComponent<Platform::InputReceiver>().SetEnabled(false);
    mDragingBox->Disable(true);
}

ItemBoxUI& BattleItemShopBagUI::AddBox(uint32_t sid) {
    auto& box = AddChild<ItemBoxUI>(mItemBoxUI->Instantiate(*mContainerUI), false).SetData(sid, 0);
    box.OnClickHook = [](ItemBoxUI& clicked) {
        OpenInfo(clicked);
        return true;
    };
    MakeDraggable(box);
    RefreshHint();
    return box;
}

void BattleItemShopBagUI::MakeDraggable(ItemBoxUI& box) {
    auto& click = box.Q<FUIClickable>("click");
    auto& draggable = click.GetNode().AddComponent<FUIDraggable>();
    draggable.ClickEvent = &click;
    // Stored as a plain `ItemBoxUI*`; `OnBeginDrag` casts to exactly this type, and any other
    // would throw.
    draggable.UserData = &box;
    // Items that the player consumes have no target on the field, so they get no drag handlers and
    // are used from their page instead.
    if (!IsOfType(box, EItemType::PlayerConsumable)) {
        draggable.OnBeginDragEvent = {this, &BattleItemShopBagUI::OnBeginDrag};
        draggable.OnDragEvent = {this, &BattleItemShopBagUI::OnDrag};
        draggable.OnEndDragEvent = {this, &BattleItemShopBagUI::OnEndDrag};
    }
}

void BattleItemShopBagUI::RefreshHint() {
    const bool isEmpty = mContainerUI->ChildCount() == 0;
    Q<Node>("empty").SetActive(isEmpty);
    Q<Node>("drag hint").SetActive(!isEmpty);
}

void BattleItemShopBagUI::OpenInfo(ItemBoxUI& box) {
    const auto page = std::make_shared<MsgBoxItemShowUI>();
    page->SetData(box.Sid, box.Count);
    // The order must match `SELL_BUTTON` and `USE_BUTTON`: sell is 0, and use, when present, is 1.
    page->Btns = {Lang::Get("sell") + " " + std::to_string(Battle::BattlePrices::ItemSellValue(box.Sid))};
    if (IsOfType(box, EItemType::PlayerConsumable)) {
        page->Btns.push_back(Lang::Get("use"));
    }
    // The item may leave the bag while the page is open, and then nothing is sent. The index is
    // read only on closing: if box 3 was opened and item 1 is removed meanwhile, the command
    // carries 2.
    page->OnClose = [item = Weak<ItemBoxUI>(&box)](int32_t button) {
        if (item && (button == SELL_BUTTON || button == USE_BUTTON)) {
            PushItemShopCommand(button == SELL_BUTTON ? EItemShopCommand::Sell : EItemShopCommand::Use,
                                BagIndexOf(*item));
        }
    };
    AllModuleDefines::MsgBox().OpenUI(page);
}

void BattleItemShopBagUI::OnBeginDrag(FUIDraggable& draggable) {
    Host().IsHide = true;
    mDragSource = std::any_cast<ItemBoxUI*>(draggable.UserData);
    mDragingBox->SetData(mDragSource->Sid, 0).Enable(true);
}

void BattleItemShopBagUI::OnDrag(FUIDraggable&, Platform::Vec2) {
    Node& icon = mDragingBox->Asset->GetNode();
    const Platform::Vec2 pointer = Platform::Input::PointerPosition();
    const std::optional<Platform::Vec2> place = Rect::Of(*icon.Parent()).ScreenToLocal(pointer);
    // The drag can have been stopped from outside while the pointer still moves, for example
    // because its item was removed.
    if (!mDragSource || !place || !BattleCamera::Inst) {
        return;
    }
    icon.SetLocalPosition({*place, 0});

    const auto hit = CastRay(BattleCamera::Cam().ScreenPointToRay(pointer), BattleObjectRaycaster::ACTOR_MASK);
    // Empty ground clears the pick. A collider that belongs to no hero leaves the pick as it is.
    if (!hit) {
        Pick(nullptr);
    } else if (BattleActorView* const hero = BattleActorView::OfCollider(*hit->Collider)) {
        Pick(hero);
    }
}

void BattleItemShopBagUI::OnEndDrag(FUIDraggable&) {
    if (mDragSource && mPicked) {
        // Has to come before `StopDragging`, which forgets both the source and the picked hero.
        Give(*mDragSource, mPicked->LogicObject());
    }
    StopDragging();
}

// Also called on disabling and when the dragged item is removed, so it must work with no drag
// under way and with the drag box already gone.
void BattleItemShopBagUI::StopDragging() {
    Host().IsHide = false;
    mDragSource = nullptr;
    if (mDragingBox) {
        Pick(nullptr);
        mDragingBox->Disable(true);
    }
}

void BattleItemShopBagUI::Pick(BattleActorView* hero) {
    // The old highlight goes off before the new one comes on. When the same hero is picked again
    // it thus ends lit; the other order would leave it dark.
    Highlight(mPicked.Get(), 0);
    mPicked = hero;
    Highlight(hero, 1);
    mDragingBox->IconUI->SetColor({1, 1, 1, hero != nullptr ? ALPHA_OVER_HERO : 1});
}

void BattleItemShopBagUI::OnItemAdd(const Battle::PlayerItemAddEvent& event) {
    const ItemBoxUI& box = AddBox(BattleManager::SelfPlayer().Data.Items.at(event.Index));
    // A hidden bag skips the growing, and the box simply has its full size.
    if (!IsDisabled) {
        Tweens::Scale(box.Asset->GetNode(), 1, GROW_SECONDS).From(0.0F);
    }
}

void BattleItemShopBagUI::OnItemRemove(const Battle::PlayerItemRemoveEvent& event) {
    // Checked while the box still exists, since its place is read from its node.
    if (mDragSource && BagIndexOf(*mDragSource) == event.Index) {
        StopDragging();
    }
    // Destroyed at once so that the later boxes move up before the next event or command: after
    // removing 1 from 0 to 3, the old 2 and 3 are 1 and 2. `RefreshHint` also counts the children
    // right after.
    mContainerUI->Child(event.Index).DestroyNow();
    RefreshHint();
    PlayPanelSound(*this, "spend sound");
}

} // namespace Game
