/*
 * Turns a script into its type and a byte record, and carries both through a tagged field or a
 * line of text. Either direction of the text goes through a live script: writing builds one from
 * the bytes and prints its fields, reading fills a new one and packs it again. The two forms of
 * text reading share one routine and differ only in the function that reads a group's value.
 */
#include "serialization/ScriptPack.h"

#include "base/Errors.h"
#include "base/logging/FDebug.h"
#include "base/reflection/FieldOrPropertyInfo.h"
#include "serialization/DataSerializer.h"
#include "serialization/NestingGuard.h"
#include "serialization/configuration/ConfigRow.h"
#include "serialization/json/FJson.h"

namespace Quarn {
namespace {

constexpr uint16_t PACK_KEY = 1;
constexpr std::string_view EMPTY_PACK_TEXT = "null";

/// Calls `assign(name, value)` for each "[name:value]". Brackets nest inside a value, and whatever stands between two
/// groups counts as part of the next name.
template <class Assign>
void ForEachGroup(std::string_view text, Assign assign) {
    // In "[A:[1,2]]" the first bracket, at depth 0, is dropped and the inner pair is kept; the
    // last bracket meets depth 1 and ends the group, giving "A" and "[1,2]".
    int depth = 0;
    std::optional<std::string> name;
    std::string piece;
    for (const char character : text) {
        if (character == ']' && depth == 1) {
            if (!name) {
                throw FormatError("a group has no field name: " + piece);
            }
            assign(*name, piece);
            name.reset();
            piece.clear();
        } else if (character == ':' && depth == 1 && !name) {
            // Only the first colon of a group splits it: "[A:b:c]" gives the value "b:c".
            name = std::exchange(piece, {});
        } else if (character != '[' || depth >= 1) {
            piece += character;
        }
        depth += static_cast<int>(character == '[') - static_cast<int>(character == ']');
    }
    if (depth > 0) {
        throw FormatError("a group is not closed: " + name.value_or(piece));
    }
}

} // namespace

// The pack keeps no link to the script, so later changes to that object do not reach it.
ScriptPack::ScriptPack(const IDataSerializable& script)
    : Type(&script.GetTypeInfo()), Bytes(DataSerializer::PoolSerialize(script).Stream.ToArray()) {}

void ScriptPack::Fill(IDataSerializable& script) const {
    DataSerializer::Deserialize(script, Bytes);
}

void ScriptPack::SerializeDataFields(DataSerializer& serializer) const {
    const int32_t head = serializer.BeginPush(PACK_KEY);
    serializer.Buffer.PushString(Type != nullptr ? TypeAssistant::GetTypeName(*Type) : "");
    serializer.Buffer.Push(Bytes);
    serializer.EndPush(head);
}

void ScriptPack::DeserializeDataField(uint16_t /*key*/, DataSerializer& serializer) {
    const std::string name = serializer.Buffer.ReadString();
    if (!name.empty()) {
        Type = TypeAssistant::GetType(name);
        // An unknown type leaves the pack without one, so `New` then answers null. The bytes are
        // still read below, which moves the stream past the whole payload.
        if (Type == nullptr) {
            FDebug::Warn("not found type:" + name);
        }
    }
    serializer.Buffer.Read(Bytes);
}

std::string ScriptPack::Serialize() const {
    if (Type == nullptr) {
        return std::string(EMPTY_PACK_TEXT);
    }
    // A field may hold a pack again, so each level counts against the limit. An empty pack has
    // returned before this and costs no level.
    const NestingGuard nesting;
    const std::unique_ptr<IDataSerializable> script = New();
    const AnyView object = AnyView::Of(*script);
    std::string text = TypeAssistant::GetTypeName(*Type);
    for (const MemberInfo& member : Type->Members()) {
        if (member.Kind == EMemberKind::Field && !member.Options.IsNonSerialized) {
            const AnyView value{member.Type, member.In(object.Address)};
            text += fmt::format("[{}:{}]", member.Name, FJson::SerializeValue(value, {.IsDisableQuotationChar = true}));
        }
    }
    return text;
}

void ScriptPack::Deserialize(FJsonDeserializer& reader) {
    ReadText(reader, [](AnyRef field, std::string_view text) { FJson::DeserializeValue(field, text); });
}

void ScriptPackV2::Deserialize(FJsonDeserializer& reader) {
    ReadText(reader, &ReadCell);
}

void ScriptPack::ReadText(FJsonDeserializer& reader, ValueReader readValue) {
    const std::string typeName = reader.NextWord();
    if (typeName == EMPTY_PACK_TEXT) {
        return;
    }
    const NestingGuard nesting;
    const TypeInfo& type = *TypeAssistant::GetType(typeName, false, true);
    // Fields go into a separate script, and the pack is replaced only after the last group. A
    // group that throws therefore leaves the pack as it was.
    const auto script = TypeAssistant::New<IDataSerializable>(type);
    ForEachGroup(reader.ReadToEnd(), [&](const std::string& name, std::string_view text) {
        const FieldOrPropertyInfo field(type, name, {.IgnoreCase = true});
        if (!field.IsField()) {
            throw AssertionError(type.FullName() + " not found field: " + name);
        }
        readValue(field.Ref(AnyRef::Of(*script)), text);
    });
    *this = ScriptPack(*script);
}

} // namespace Quarn
