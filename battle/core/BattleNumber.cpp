/*
 * Converts the fixed-point number to and from text, going through a double both ways.
 */
#include "battle/core/BattleNumber.h"

#include "base/reflection/SystemMethodExtensions.h"
#include "base/text/NumberFormat.h"
#include "serialization/json/FJsonDeserializer.h"

namespace Battle {

std::string BattleNumber::ToString() const {
    return Quarn::FormatNumber(ToDouble(), "0.####");
}

// Decimals past the fourth are cut, not rounded: 0.12349 gives the raw value 1234.
void BattleNumber::Deserialize(FJsonDeserializer& reader) {
    *this = BattleNumber(Quarn::SystemMethodExtensions::ToDouble(reader.NextWord()));
}

} // namespace Battle
