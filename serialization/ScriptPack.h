#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflection/TypeAssistant.h"
#include "serialization/IDataSerializable.h"

namespace Quarn {

/// A script that is kept as its type and its record, so that configuration can hold it and every user gets a fresh
/// object. Its text is the type name and a group per field, "Battle.HitEffect[Count:2][Sids:1,2]", or "null".
struct ScriptPack {
    const TypeInfo* Type = nullptr;
    std::vector<uint8_t> Bytes;

    ScriptPack() = default;
    explicit ScriptPack(const IDataSerializable& script);

    /// A new script, or null for an empty pack. Throws a `TypeError` when the script is no T.
    template <std::derived_from<IDataSerializable> T = IDataSerializable>
    std::unique_ptr<T> New() const {
        if (Type == nullptr) {
            return nullptr;
        }
        std::unique_ptr<T> script = TypeAssistant::New<T>(*Type);
        Fill(*script);
        return script;
    }

    void SerializeDataFields(DataSerializer& serializer) const;
    void DeserializeDataField(uint16_t key, DataSerializer& serializer);

    std::string Serialize() const;
    /// Reads to the end of the whole text.
    void Deserialize(FJsonDeserializer& reader);

    bool operator==(const ScriptPack&) const = default;

protected:
    using ValueReader = void (*)(AnyRef field, std::string_view text);

    void ReadText(FJsonDeserializer& reader, ValueReader readValue);

private:
    void Fill(IDataSerializable& script) const;
};

/// A pack whose text may also give arrays in the cell form of `SplitEx`: "[Waves:1,2#3,4]".
struct ScriptPackV2 : ScriptPack {
    using ScriptPack::ScriptPack;

    void Deserialize(FJsonDeserializer& reader);
};

} // namespace Quarn
