/*
 * Switches between three kinds of levels and lets the player fill rune slots, with a separate
 * choice for each kind. Selecting a tab enables its content, then loads that tab's runes from the
 * local preferences and draws the slots that the player's level opens. `Runes` is the working copy
 * for the current tab, indexed by slot with 0 for an empty one. Each pick changes it and writes it
 * back. The preference key comes from `mCurrentContent`, so a tab must be selected before runes
 * are loaded or stored.
 */
#include "screens/BattleLevel/BattleLevelUI.h"

#include <algorithm>

#include "base/reflection/SystemMethodExtensions.h"
#include "client/login/LoginService.h"
#include "client/services/PlayerPrefsEx.h"
#include "engine/EngineQuarnUtility.h"
#include "engine/ui/FUIAtlasImage.h"
#include "engine/ui/FUIToggle.h"
#include "protocol/tables/ExpLvHelper.h"
#include "protocol/tables/ItemCfg.h"
#include "screens/BattleLevel/EndlessLevelUI.h"
#include "screens/BattleLevel/GeneralLevelUI.h"
#include "screens/BattleLevel/PVPLevelUI.h"
#include "screens/MsgBox/content/MsgBoxItemChooserUI.h"
#include "screens/MsgBox/content/MsgBoxItemShowUI.h"
#include "screens/Screens.h"
#include "screens/boxes/ItemBoxUI.h"

namespace Game {
namespace {

using Quarn::Config;

constexpr char RUNE_SEPARATOR = ',';

/// Without the empty slots, and without what is no number.
std::vector<uint32_t> ParseRunes(std::string_view text) {
    // Dropping the zeros closes gaps: "1005,0,1007" is read as 1005 and 1007, so the second rune
    // moves up a slot.
    std::vector<uint32_t> runes;
    for (const std::string& piece : Quarn::StringQuarnUtility::Split(RUNE_SEPARATOR, text)) {
        if (const uint32_t sid = Quarn::SystemMethodExtensions::ToUInt(piece); sid != 0) {
            runes.push_back(sid);
        }
    }
    return runes;
}

std::vector<uint32_t> RunesInBagExcept(const std::set<uint32_t>& taken) {
    std::vector<uint32_t> runes;
    if (const PlayerData* const player = LoginService::PlayerData()) {
        for (const auto& [sid, item] : player->Items) {
            if (Config<ItemCfg>::Get(item.Sid).Type == ItemCfg::EType::Rune && !taken.contains(sid)) {
                runes.push_back(sid);
            }
        }
    }
    return runes;
}

void DisplayLockedSlot(ItemBoxUI& box, uint32_t playerLevel, uint32_t unlockLevel) {
    box.TextUI->SetColor(Platform::Colors::RED);
    box.TextUI->SetString("Lv." + std::to_string(unlockLevel));
    box.BorderUI->SetSpriteFromName("locked");
    box.IconUI->GetNode().SetActive(false);
    // Both levels are captured by value, as the hook runs long after this call has returned.
    box.OnClickHook = [playerLevel, unlockLevel](ItemBoxUI&) {
        AllModuleDefines::MsgBox().OpenUI(Lang::Get("LvLimitUnlockTips", playerLevel, unlockLevel));
        return true;
    };
}

} // namespace

std::vector<uint32_t> BattleLevelUI::ChosenRunes() const {
    // Works on a copy, because removing the zeros from `Runes` itself would shift the slots.
    std::vector<uint32_t> chosen = Runes;
    std::erase(chosen, 0);
    return chosen;
}

ItemBoxUI& BattleLevelUI::AddItemBox(UIScript& owner, Node& container) const {
    return owner.AddChild<ItemBoxUI>(QUI("item").Instantiate(container), false);
}

void BattleLevelUI::OnBegin() {
    Q<FUIButton>("close").AddClickHandleVoid({this, &BattleLevelUI::CloseSelf});
    // The index picks both the toggle under "types" and the layout under "contents", so the
    // children of both must keep this order.
    SetType<GeneralLevelUI>(0);
    SetType<EndlessLevelUI>(1);
    SetType<PVPLevelUI>(2);
}

template <class Tab>
void BattleLevelUI::SetType(int index) {
    auto& toggle = Q<Node>("types").Child(index).GetComponent<FUIToggle>();
    auto& layout = Q<Node>("contents").Child(index).GetComponent<UIAssetConfig>();
    // Stored as exactly `Weak<UIScript>`, since the `any_cast` in `OnSelectLevelType` throws on
    // any other type, even a weak handle to the tab's own class.
    toggle.UserData = Weak<UIScript>(&AddChild<Tab>(layout));
    toggle.OnSelectEvent.Add({this, &BattleLevelUI::OnSelectLevelType});
}

void BattleLevelUI::OnSelectLevelType(FUIToggle& toggle) {
    // On the first selection there is no content yet to disable.
    if (mCurrentContent) {
        mCurrentContent->Disable(true);
    }
    // Must be set before `DisplayRune`, which would otherwise load and store under the key of the
    // previous tab.
    mCurrentContent = std::any_cast<Weak<UIScript>>(toggle.UserData);
    mCurrentContent->Enable(true);
    DisplayRune();
}

void BattleLevelUI::DisplayRune() {
    Node& container = Q<Node>("rune container");
    Quarn::EngineQuarnUtility::ClearChilds(container);
    const PlayerData* const player = LoginService::PlayerData();
    if (player == nullptr) {
        Runes.clear();
        // Leaves before anything is stored, so the saved choice survives missing player data.
        return;
    }

    const std::vector<uint32_t> stored = ParseRunes(PlayerPrefsEx::GetLocalString(RunesKey()));
    Runes = stored;
    // Sized by the last level's row, with zeros for the slots not yet filled. No earlier row may
    // have a larger `RuneCount`, or `Runes.at` below throws.
    Runes.resize(Config<PlayerExpCfg>::Get(Config<PlayerExpCfg>::BottomKey()).RuneCount);

    const uint32_t playerLevel = ExpLvHelper::Create<PlayerExpCfg>(player->Exp).Lv;
    int32_t assigned = 0;
    for (const auto [level, row] : Config<PlayerExpCfg>::GetIterator()) {
        ItemBoxUI& box = AddItemBox(*this, container);
        // A level of 0 means that the table has no row for the experience; nothing is locked then.
        const bool isLocked = playerLevel != 0 && level > playerLevel;
        if (isLocked && row.RuneCount > assigned) {
            DisplayLockedSlot(box, playerLevel, level);
        }
        for (; !isLocked && assigned < row.RuneCount; ++assigned) {
            // A rune that has left the bag since it was chosen empties its slot.
            if (!player->Items.ContainsKey(Runes.at(assigned))) {
                Runes[assigned] = 0;
            }
            DisplayRuneSlot(box, assigned);
        }
    }
    // Padding counts as a difference too: a lone 1005 with three slots becomes "1005,0,0" and is
    // written back.
    if (Runes != stored) {
        StoreRunes();
    }
}

void BattleLevelUI::DisplayRuneSlot(ItemBoxUI& box, int32_t slot) {
    box.SetData(Runes[slot], 0);
    // Has to stay an `int32_t`, the exact type that `OpenRuneChooser` casts it back to.
    box.UserData = slot;
    box.OnClickHook = [this](ItemBoxUI& clicked) { return OnClickRune(clicked); };
}

bool BattleLevelUI::OnClickRune(ItemBoxUI& box) {
    if (box.Sid == 0) {
        OpenRuneChooser(box);
        return true;
    }
    const auto page = std::make_shared<MsgBoxItemShowUI>(box.Sid);
    page->Btns = {Lang::Get("Switch")};
    // The window owns the box, so it lives at least as long.
    page->OnClose = [this, slotBox = Weak<ItemBoxUI>(&box)](int32_t) {
        if (slotBox) {
            OpenRuneChooser(*slotBox);
        }
    };
    AllModuleDefines::MsgBox().OpenUI(page);
    return true;
}

void BattleLevelUI::OpenRuneChooser(ItemBoxUI& box) {
    const auto onSelect = [this, slotBox = Weak<ItemBoxUI>(&box)](uint32_t sid) {
        if (slotBox) {
            Runes.at(std::any_cast<int32_t>(slotBox->UserData)) = sid;
            StoreRunes();
            slotBox->SetData(sid, 0);
        }
    };
    // Covers the runes of all slots, so the chooser does not offer one that is already placed
    // elsewhere.
    const std::set<uint32_t> taken(Runes.begin(), Runes.end());
    const auto chooser = std::make_shared<MsgBoxItemChooserUI>(RunesInBagExcept(taken), onSelect);
    chooser->Selecteds = taken;
    chooser->Title = Lang::Get("Rune");
    AllModuleDefines::MsgBox().OpenUI(chooser);
}

std::string BattleLevelUI::RunesKey() const {
    // Through the reference, `typeid` yields the class of the actual tab and not `UIScript`. The
    // class name is thus part of the saved key, and renaming a tab class loses its stored runes.
    const UIScript& tab = *mCurrentContent;
    return "Runes" + Platform::SimpleTypeName(typeid(tab));
}

void BattleLevelUI::StoreRunes() const {
    std::string text;
    // Empty slots are written as 0, so the text has one number for each slot.
    for (const uint32_t sid : Runes) {
        if (!text.empty()) {
            text += RUNE_SEPARATOR;
        }
        text += std::to_string(sid);
    }
    PlayerPrefsEx::SetLocalString(RunesKey(), text);
}

} // namespace Game
