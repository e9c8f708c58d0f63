/*
 * Both defaults hand the object to the serializer's table functions, so writing and reading rest
 * on the same field table.
 */
#include "serialization/IDataSerializable.h"

#include "serialization/DataSerializer.h"

namespace Quarn {

void IDataSerializable::SerializeDataFields(DataSerializer& serializer) const {
    serializer.PushTableFields(AnyView::Of(*this));
}

void IDataSerializable::DeserializeDataField(uint16_t key, DataSerializer& serializer) {
    serializer.ReadTableField(AnyRef::Of(*this), key);
}

} // namespace Quarn
