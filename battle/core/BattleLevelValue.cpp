/*
 * Converts per-star values to and from the binary record and the configuration text. The text work
 * is left to the shared star-value helpers.
 */
#include "battle/core/BattleLevelValue.h"

#include "base/math/FVector2.h"
#include "battle/core/BattleNumber.h"
#include "battle/core/StarValuesText.h"
#include "serialization/DataSerializer.h"

namespace Battle {

template <class T>
void BattleLevelValue<T>::SerializeDataFields(DataSerializer& serializer) const {
    // Both members go under the single key 1, so the reader has to take them in this same order.
    const int32_t head = serializer.BeginPush(1);
    serializer.Buffer.Push(this->Value);
    serializer.Buffer.Push(this->LevelValues);
    serializer.EndPush(head);
}

// The key is ignored because the writer uses just one.
template <class T>
void BattleLevelValue<T>::DeserializeDataField(uint16_t /*key*/, DataSerializer& serializer) {
    serializer.Buffer.Read(this->Value);
    serializer.Buffer.Read(this->LevelValues);
}

template <class T>
std::string BattleLevelValue<T>::ToString() const {
    return WriteStarValues<T>(*this);
}

template <class T>
void BattleLevelValue<T>::Deserialize(FJsonDeserializer& reader) {
    ReadStarValues<T>(*this, reader.ReadToEnd());
}

// The member templates are defined in this source file, so a type missing here compiles elsewhere
// but fails to link.
template struct BattleLevelValue<int32_t>;
template struct BattleLevelValue<uint8_t>;
template struct BattleLevelValue<BattleNumber>;
template struct BattleLevelValue<Quarn::FVector2>;

} // namespace Battle
