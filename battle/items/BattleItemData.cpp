/*
 * Builds an item's action from the text of its table cell.
 */
#include "battle/items/BattleItemData.h"

#include "battle/core/ScriptName.h"
#include "serialization/ScriptPack.h"
#include "serialization/json/FJson.h"

namespace Battle {

bool BattleItemData::ConfigDeserializeField(std::string_view name, std::string_view text) {
    if (name != "Action") {
        return false;
    }
    // An empty cell leaves `Action` as it was, yet still counts as handled.
    if (!text.empty()) {
        const auto pack =
            Quarn::FJson::Deserialize<Quarn::ScriptPack>(CompleteScriptName(text, "Action", "BattleItem"));
        Action = pack.New<BattleItemAction>();
    }
    return true;
}

} // namespace Battle
