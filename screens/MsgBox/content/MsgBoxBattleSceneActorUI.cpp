/*
 * Shows a fighting actor's properties and equipment and lets the player take items off. `Begin`
 * builds the rows and boxes once, and a timer then runs `Refresh` over them. The page holds the
 * actor's uid and not a pointer, so `FindActor` looks it up anew each time and the callers cope
 * with null. Unloading goes through the item's own page, whose button leads back to `Unload`.
 */
#include "screens/MsgBox/content/MsgBoxBattleSceneActorUI.h"

#include "base/logging/FDebug.h"
#include "base/text/NumberFormat.h"
#include "battle/actors/BattleActor.h"
#include "battle/core/BattleUtility.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "engine/EngineTimer.h"
#include "screens/MsgBox/MsgBoxUI.h"
#include "screens/MsgBox/content/MsgBoxItemShowUI.h"
#include "screens/Screens.h"
#include "screens/boxes/ItemBoxUI.h"

namespace Game {
namespace {

using Battle::BattleActor;
using Battle::BattleProperty;

constexpr float REFRESH_SECONDS = 1;
/// Every property but `None`.
constexpr int ROW_COUNT = BattleProperty::PropertiesCount - 1;

// Row 0 shows the property with the value 1 and row 4 the one with the value 5; 0 has no row.
BattleProperty::EName PropertyOfRow(int row) {
    return static_cast<BattleProperty::EName>(row + 1);
}

std::string ValueText(const BattleProperty& properties, BattleProperty::EName name) {
    if (Battle::HasFlag(BattleProperty::TenThousandPointProps, BattleProperty::NameToMask(name))) {
        return Quarn::FormatNumber(properties.GetNumber(name).ToDouble(), "p0");
    }
    return Quarn::StringQuarnUtility::FormatBigNumber(properties[name]);
}

} // namespace

MsgBoxBattleSceneActorUI::MsgBoxBattleSceneActorUI(uint32_t sid, uint32_t uid)
    : MsgBoxActorUI(sid), Uid(uid), mScene(BattleManager::Scene()) {
    FDebug::NotNull(mScene, "no battle is on");
    // The result is dropped, as the lookup is made only for its check that the actor exists.
    mScene->GetBattleObject<BattleActor>(uid, true);
}

void MsgBoxBattleSceneActorUI::Begin() {
    // The base fills the card and the description from the tables, which works even when the actor
    // has gone.
    MsgBoxActorUI::Begin();
    const BattleActor* const actor = FindActor();
    if (actor == nullptr) {
        // It went while the layout was loading, so there are no last values to keep.
        MsgBox().CloseContent(*this);
        return;
    }
    ShowPropertyNames();
    ShowEquipment(*actor);
    Refresh();
    EngineTimer::Add({this, &MsgBoxBattleSceneActorUI::Refresh}, REFRESH_SECONDS, EngineTimer::FOREVER);
}

void MsgBoxBattleSceneActorUI::ShowPropertyNames() {
    const Node& rows = Q<Node>("props");
    FDebug::Assert(rows.ChildCount() == ROW_COUNT, "props missmatch");
    for (int index = 0; index < ROW_COUNT; ++index) {
        const Node& row = rows.Child(index);
        row.Child(0).GetComponent<Text>().SetString(Lang::Get(Quarn::EnumToString(PropertyOfRow(index))));
        // Filled in row order, so `Refresh` can use the row as the index.
        mPropValues.push_back(&row.Child(1).GetComponent<Text>());
    }
}

void MsgBoxBattleSceneActorUI::ShowEquipment(const BattleActor& actor) {
    Node& slots = Q<Node>("equipments");
    // For others `mItems` stays empty, and the slot loop in `Refresh` has nothing to do.
    if (!Battle::BattleUtility::CheckIsHeroActorSid(actor.ObjectData.Sid)) {
        slots.SetActive(false);
        return;
    }
    // One box for each slot in order, so an index in `mItems` is also the slot number.
    for (const uint32_t itemSid : actor.Equipment.Items) {
        ItemBoxUI& box = AddChild<ItemBoxUI>(QUI("item").Instantiate(slots), false).SetData(itemSid, 0);
        PrepareUnloading(box);
        mItems.push_back(&box);
    }
}

void MsgBoxBattleSceneActorUI::PrepareUnloading(ItemBoxUI& box) {
    // The place among the siblings serves as the slot number, so the container must hold nothing
    // ahead of the item boxes.
    const int32_t slot = box.Asset->GetNode().SiblingIndex();
    box.ItemShowUI = std::make_shared<MsgBoxItemShowUI>();
    box.ItemShowUI->Btns = {Lang::Get("Unload")};
    // Weak, since this page may end while the item's page is open. The slot and the item are kept
    // as they are now, for `Unload` to compare.
    box.ItemShowUI->OnClose = [page = Weak<MsgBoxBattleSceneActorUI>(this), slot, itemSid = box.Sid](int32_t) {
        if (page) {
            page->Unload(slot, itemSid);
        }
    };
}

// The battle has gone on behind the box: the hero may have left the line-up, and the slot may hold something else.
void MsgBoxBattleSceneActorUI::Unload(int32_t slot, uint32_t itemSid) {
    using Command = Battle::PlayerItemShopCommand;
    const BattleActor* const actor = FindActor();
    if (actor == nullptr) {
        return;
    }
    const int32_t heroIndex = BattleManager::SelfPlayer().FightingActorIndexOf(Uid);
    // A negative index means that the hero is not in the line-up. If the page was opened for item
    // 7 in slot 2 and the slot now holds 9, no command goes out.
    if (heroIndex >= 0 && actor->Equipment.Items.at(slot) == itemSid) {
        const auto playerIndex = static_cast<uint8_t>(BattleManager::SelfPlayerIndex());
        BattleManager::PushCommand(Command(Command::EType::Unequip, playerIndex, slot, heroIndex));
    }
    Refresh();
}

void MsgBoxBattleSceneActorUI::Refresh() {
    const BattleActor* const actor = FindActor();
    if (actor == nullptr) {
        return;
    }
    for (int row = 0; row < ROW_COUNT; ++row) {
        mPropValues[row]->SetString(ValueText(actor->Property, PropertyOfRow(row)));
    }
    // A box is cleared only when the actor's slot reads 0, so an unloaded item stays visible until
    // the battle has really removed it.
    for (size_t slot = 0; slot < mItems.size(); ++slot) {
        if (mItems[slot]->Sid != 0 && actor->Equipment.Items.at(slot) == 0) {
            mItems[slot]->SetData(0, 0);
        }
    }
}

const BattleActor* MsgBoxBattleSceneActorUI::FindActor() const {
    // The scene is held weakly, so the end of the battle also gives null here.
    return mScene ? mScene->GetBattleObject<BattleActor>(Uid) : nullptr;
}

} // namespace Game
