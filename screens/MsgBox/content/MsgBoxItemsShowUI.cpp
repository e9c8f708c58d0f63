/*
 * Adds a box for each listed item, in the given order and with duplicates kept; an empty title
 * hides the ribbon.
 */
#include "screens/MsgBox/content/MsgBoxItemsShowUI.h"

#include "screens/Screens.h"
#include "screens/boxes/ItemBoxUI.h"

namespace Game {

void MsgBoxItemsShowUI::OnBegin() {
    Q<Text>("title").SetString(Title);
    Q<Node>("ribbon").SetActive(!Title.empty());
    for (const uint32_t sid : Items) {
        AddChild<ItemBoxUI>(QUI("item").Instantiate(Q<Node>("container")), false).SetData(sid, 0);
    }
}

} // namespace Game
