#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quarn {

/// Names the serializer's operations for a field: `Push` and `Read`, `PushData` and `ReadData`, and so on.
enum class EDataSerializeGenerateType : uint8_t { None, Data, Script, Object };

/// Marks the fields of a record whose two operations are written out by `hexfront-recordgen`, not derived from a field
/// table. The mark stands on the line above its field, and does nothing at run time:
///
///     struct Order : IDataSerializable {
///         DataSerializeGenerate(1);
///         uint32_t Sid = 0;
///         DataSerializeGenerate(2, EDataSerializeGenerateType::Data);
///         FVector2 Place;
///
///         void SerializeDataFields(DataSerializer& serializer) const override {}
///         void DeserializeDataField(uint16_t key, DataSerializer& serializer) override {}
///     };
struct DataSerializeGenerateAttribute {
    uint16_t Key = 0;
    EDataSerializeGenerateType Type = EDataSerializeGenerateType::None;
    /// The argument to pass in place of the field: "$" stands for the field's name and "$t" for its type. With "$w" in
    /// front it holds only for writing, with "$r" only for reading.
    std::string_view FieldNameReplace;

    /// The file's text with the bodies of both operations made anew from the marked fields before them.
    ///
    /// Empty when the file has no type with a base list; in fast mode, already when its first type has none. Throws a
    /// `FormatError` with file and line for a body that is never closed or a mark that cannot be read.
    static std::string GenerateCode(const std::string& filePath, bool isFastMode = false);
};

} // namespace Quarn

#define DataSerializeGenerate(...) static_assert(::Quarn::DataSerializeGenerateAttribute{__VA_ARGS__}.Key != 0)
