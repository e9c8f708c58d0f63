/*
 * Declares a record whose marks tell the generator which members to store, under which key and in
 * what form, together with a plain record that it nests.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "serialization/DataSerializer.h"
#include "serialization/generator/DataSerializeGenerateAttribute.h"

namespace Quarn {

struct Ingredient : IDataSerializable {
    int32_t Grams = 0;

    static constexpr auto Fields() { return std::tuple{Field{1, "Grams", &Ingredient::Grams}}; }
};

/// The build runs the generator over this file, and the test compiles what comes out.
struct MarkedRecord : IDataSerializable {
    DataSerializeGenerate(1);
    uint32_t Sid = 0;
    DataSerializeGenerate(2, EDataSerializeGenerateType::None);
    std::string Name;
    // $w applies the expression to writing only; $t becomes the member's type and $ its name.
    DataSerializeGenerate(3, {}, "$wstatic_cast<const $t&>($)");
    std::vector<int32_t> Counts{};
    // DataSerializeGenerate(4);
    int32_t Unstored = 0;
    DataSerializeGenerate(5, EDataSerializeGenerateType::Data);
    std::vector<Ingredient> Parts;
    DataSerializeGenerate(6, EDataSerializeGenerateType::Script);
    std::shared_ptr<IDataSerializable> Script;
    DataSerializeGenerate(70, EDataSerializeGenerateType::Object);
    AnyValue Extra;

    // The generator replaces both bodies as a whole. Otherwise keys 4 and 9 would reach the
    // stream, and reading would store nothing.
    void SerializeDataFields(DataSerializer& serializer) const override {
        serializer.Push(4, Unstored);
        serializer.Push(9, "a stale body, which must not survive");
    }

    void DeserializeDataField(uint16_t key, DataSerializer& serializer) override {}
};

} // namespace Quarn
