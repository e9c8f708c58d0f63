/*
 * Reads the "Script" cell itself, completing the short name before it is parsed, and declines
 * other fields with false.
 */
#include "battle/effects/BattleEffectData.h"

#include "battle/core/ScriptName.h"
#include "serialization/json/FJson.h"

namespace Battle {

bool BattleEffectData::ConfigDeserializeField(std::string_view name, std::string_view text) {
    if (name != "Script") {
        return false;
    }
    Script = Quarn::FJson::Deserialize<Quarn::ScriptPack>(CompleteScriptName(text, "Effect"));
    return true;
}

} // namespace Battle
