#pragma once

#include <cstdint>

#include "base/reflection/Field.h"
#include "base/reflection/Reflected.h"

namespace Quarn {

class DataSerializer;

/// The base of records that are handled through a base class: scripts and commands. A derived class needs only its
/// `Fields()` table (none, if it has no fields) and its registration with `TypeAssistant`; one with an irregular form
/// overrides the two operations. Plain records derive from nothing.
class IDataSerializable : public Reflected {
public:
    virtual void SerializeDataFields(DataSerializer& serializer) const;

    /// Reads the payload of the field with this key, or nothing when the key is unknown.
    virtual void DeserializeDataField(uint16_t key, DataSerializer& serializer);
};

} // namespace Quarn
