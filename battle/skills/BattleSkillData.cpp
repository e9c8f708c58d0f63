#include "battle/skills/BattleSkillData.h"

#include "battle/core/ScriptName.h"
#include "serialization/json/FJson.h"

namespace Battle {

bool BattleSkillData::ConfigDeserializeField(std::string_view name, std::string_view text) {
    if (name != "Action") {
        return false;
    }
    Action = Quarn::FJson::Deserialize<Quarn::ScriptPack>(CompleteScriptName(text, "SkillAction"));
    return true;
}

} // namespace Battle
