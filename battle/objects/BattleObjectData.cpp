/*
 * Reads the configuration cells common to battle objects from a table row.
 */
#include "battle/objects/BattleObjectData.h"

#include "base/reflection/SystemMethodExtensions.h"
#include "serialization/configuration/ConfigRow.h"
#include "serialization/json/FJson.h"

namespace Battle {

uint32_t BattleObjectData::ConfigDeserializer(const ConfigRow& row) {
    Sid = Quarn::SystemMethodExtensions::ToUInt(row.Text("Sid"));
    Flags = Quarn::SystemMethodExtensions::ToUInt(row.Text("Flags"));
    // The cell lists its entries without the outer brackets, so an empty cell becomes an empty
    // list.
    const std::string effects = '[' + std::string(row.Text("BirthAddEffects")) + ']';
    BirthAddEffects = Quarn::FJson::Deserialize<std::vector<BattleSidCount>>(effects);
    return Sid;
}

} // namespace Battle
