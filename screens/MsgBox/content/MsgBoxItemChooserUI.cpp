/*
 * Offers a box for each target and sends a click to the item's own page, whose button makes the
 * choice.
 */
#include "screens/MsgBox/content/MsgBoxItemChooserUI.h"

#include "screens/MsgBox/content/MsgBoxItemShowUI.h"
#include "screens/Screens.h"
#include "screens/boxes/ItemBoxUI.h"

namespace Game {

void MsgBoxItemChooserUI::OnBegin() {
    Q<Text>("title").SetString(Title);
    Q<Node>("empty").SetActive(Targets.empty());
    for (const uint32_t sid : Targets) {
        ItemBoxUI& box = AddChild<ItemBoxUI>(QUI("item").Instantiate(Q<Node>("content"))).SetData(sid, 0);
        box.OnClickHook = [this](ItemBoxUI& clicked) { return OnClickItem(clicked); };
    }
}

bool MsgBoxItemChooserUI::OnClickItem(ItemBoxUI& box) {
    const auto page = std::make_shared<MsgBoxItemShowUI>(box.Sid);
    page->Btns = {Lang::Get("Choose")};
    // Runs after the item's page has closed, when the chooser is shown again. `Choose` depends on
    // that, as `CloseSelf` closes only the shown page. Closing by the background chooses nothing.
    page->OnClose = [chooser = Weak<MsgBoxItemChooserUI>(this), sid = box.Sid](int32_t) {
        if (chooser) {
            chooser->Choose(sid);
        }
    };
    AllModuleDefines::MsgBox().OpenUI(page);
    return true;
}

void MsgBoxItemChooserUI::Choose(uint32_t sid) {
    OnSelectHandle.Invoke(sid);
    CloseSelf();
}

} // namespace Game
