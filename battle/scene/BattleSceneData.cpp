/*
 * Deserializes the "Script" cell into a script pack after completing its name, and returns false
 * for every other field name.
 */
#include "battle/scene/BattleSceneData.h"

#include "battle/core/ScriptName.h"
#include "serialization/json/FJson.h"

namespace Battle {

bool BattleSceneData::ConfigDeserializeField(std::string_view name, std::string_view text) {
    if (name != "Script") {
        return false;
    }
    Script = Quarn::FJson::Deserialize<Quarn::ScriptPackV2>(CompleteScriptName(text, "SceneScript"));
    return true;
}

} // namespace Battle
