/*
 * Turns a sid and its count into one short text and back; a count below 2 is left out of it.
 */
#include "battle/core/BattleSidCount.h"

#include "base/reflection/SystemMethodExtensions.h"
#include "serialization/json/FJsonDeserializer.h"

namespace Battle {

std::string BattleSidCount::ToString() const {
    return Count < 2 ? std::to_string(Sid) : std::to_string(Sid) + ':' + std::to_string(Count);
}

void BattleSidCount::Deserialize(FJsonDeserializer& reader) {
    Sid = Quarn::SystemMethodExtensions::ToUInt(reader.NextWord());
    Count = 1;
    // A bare "2001", or one that stops right after the colon, keeps a count of 1.
    if (reader.TrySkip(':') && !reader.IsAtEnd()) {
        Count = Quarn::SystemMethodExtensions::ToInt(reader.NextWord());
    }
}

} // namespace Battle
