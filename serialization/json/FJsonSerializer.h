#pragma once

#include <string>
#include <string_view>

#include "base/reflection/AnyValue.h"

namespace Quarn {

/// Writes one value as text; `FJson::Serialize` is the way to call it.
class FJsonSerializer {
public:
    struct OptionFields {
        /// For people: no quotes or escapes, enumerations by name, and a type's own `ToString`.
        bool IsLog = false;
        bool IsDisableQuotationChar = false;
        /// Puts the content of the outermost brackets on a line of its own.
        bool IsPretty = false;
        /// Only the fields marked with `SerializeField()`.
        bool IsOnlySerializableFields = false;
        /// Puts "${name}" in front of a value that is not of the declared type.
        bool IsPolymorphic = false;

        static const OptionFields DefaultLog;
    };

    explicit FJsonSerializer(OptionFields options) : mOptions(options) {}

    std::string Serialize(AnyView value);

private:
    void SerializeValue(AnyView declared, bool mayAppendType);
    void SerializeString(std::string_view text);
    void SerializeEnum(AnyView value);
    void SerializeList(AnyView list);
    void SerializeDict(AnyView dictionary);
    void SerializeObject(AnyView object, bool isAppendType);
    void SerializeFields(AnyView object);
    bool IsWritten(const MemberInfo& member, AnyView object) const;
    void Open(char bracket);
    void Close(char bracket);

    OptionFields mOptions;
    std::string mText;
    int mOpenCount = 0;
};

inline constexpr FJsonSerializer::OptionFields FJsonSerializer::OptionFields::DefaultLog = {.IsLog = true};

} // namespace Quarn
