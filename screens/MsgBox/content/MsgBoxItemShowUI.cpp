/*
 * Fills the item page from the item's row in `ItemCfg`, and leaves the description to
 * `DisplayContent`, which a subclass can replace.
 */
#include "screens/MsgBox/content/MsgBoxItemShowUI.h"

#include "base/text/Trim.h"
#include "client/text/BattleTextFormatter.h"
#include "protocol/tables/ItemCfg.h"
#include "screens/Screens.h"
#include "screens/boxes/ItemBoxUI.h"
#include "screens/boxes/QualityFrames.h"
#include "serialization/configuration/Config.h"

namespace Game {

MsgBoxItemShowUI& MsgBoxItemShowUI::SetData(uint32_t sid, int32_t count) {
    Sid = sid;
    Count = count;
    return *this;
}

void MsgBoxItemShowUI::OnBegin() {
    const ItemCfg& item = Quarn::Config<ItemCfg>::Get(Sid);
    IconUI = &AddChild<ItemBoxUI>(QUI("item")).SetData(Sid, Count);
    NameUI = &Q<Text>("name");
    NameUI->SetString(item.Name);
    Q<Text>("quality name").SetString(QualityFrames::QualityName(item.Quality));
    ContentUI = &Q<Node>("content");
    // Comes last, so an override finds `IconUI`, `NameUI` and `ContentUI` already set.
    DisplayContent(item);
}

void MsgBoxItemShowUI::DisplayContent(const ItemCfg& item) {
    const std::string description = BattleTextFormatter::Format(item.Description, "item", item.Sid);
    // The text goes to the `Text` that the search under the content node finds, so the layout must
    // have one there.
    ContentUI->FindComponentInTree<Text>()->SetString(Quarn::Trim(description));
}

} // namespace Game
