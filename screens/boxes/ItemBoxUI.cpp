/*
 * Draws one item and opens its page on a click. SetData stores the sid and count and leaves the
 * drawing to Display, so calling Display alone does not change what a click opens. OnClick asks
 * the owner's hook first, then fills the kept page and shows it. The element pointers come from
 * OnBegin, which has to run before anything is drawn.
 */
#include "screens/boxes/ItemBoxUI.h"

#include "engine/ui/FUIAtlasImage.h"
#include "protocol/tables/ItemCfg.h"
#include "screens/MsgBox/content/MsgBoxItemShowUI.h"
#include "screens/Screens.h"
#include "screens/boxes/QualityFrames.h"
#include "serialization/configuration/Config.h"

namespace Game {

ItemBoxUI& ItemBoxUI::SetData(uint32_t sid, int32_t count) {
    Sid = sid;
    Count = count;
    // An empty box skips the table lookup and gets the frame of quality 0.
    if (sid == 0) {
        return Display("none", 0, "");
    }
    const ItemCfg& item = Quarn::Config<ItemCfg>::Get(sid);
    return Display(item.Icon, item.Quality, count > 1 ? std::to_string(count) : "");
}

ItemBoxUI& ItemBoxUI::Display(std::string_view icon, uint8_t quality, std::string_view label) {
    IconUI->SetSpriteFromName(icon);
    BorderUI->SetSpriteFromName(QualityFrames::Item(quality));
    TextUI->SetString(label);
    return *this;
}

void ItemBoxUI::OnClick() {
    // A copy, since the hook may replace itself.
    if (const auto hook = OnClickHook; hook && hook(*this)) {
        return;
    }
    if (Sid == 0) {
        return;
    }
    PreparePage();
    ItemShowUI->SetData(Sid, Count);
    AllModuleDefines::MsgBox().OpenUI(ItemShowUI);
}

void ItemBoxUI::OnBegin() {
    TextUI = &Q<Text>("count");
    IconUI = &Q<FUIAtlasImage>("icon");
    BorderUI = &Q<FUIAtlasImage>("quality");
    Q<FUIClickable>("click").AddClickHandleVoid({this, &ItemBoxUI::OnClick});
}

// A panel lives only once, so a page that has been in the message box hands its buttons on to a new one.
void ItemBoxUI::PreparePage() {
    // A page whose Root is still null is taken as it is, with the owner's settings in it.
    if (ItemShowUI && ItemShowUI->Root == nullptr) {
        return;
    }
    auto page = std::make_shared<MsgBoxItemShowUI>();
    if (ItemShowUI) {
        page->IsDisableClickBackground = ItemShowUI->IsDisableClickBackground;
        page->Btns = ItemShowUI->Btns;
        page->OnClose = ItemShowUI->OnClose;
        page->OnClickBtnHook = ItemShowUI->OnClickBtnHook;
    }
    // From here on the new page is the one that opens, so an owner has to make later changes
    // through ItemShowUI and not through a pointer it kept.
    ItemShowUI = std::move(page);
}

} // namespace Game
