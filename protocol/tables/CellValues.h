#pragma once

#include <cstdint>
#include <string>

#include "base/reflection/EnumNames.h"
#include "protocol/Records.h"
#include "serialization/json/FJson.h"

namespace Game {

/// Takes a word of a cell whose words are joined by ':'. All but the first step over that separator before.
std::string NextCellWord(FJsonDeserializer& reader, bool isFirst = false);

/// A price. In a cell: "Gold:100", "Rmb:20", or "Item:3:1005" for three pieces of an item.
struct AssetCostData {
    enum class EType : int32_t { Gold, Rmb, Item };

    friend constexpr Quarn::EnumTable NamesOf(EType) {
        return Quarn::EnumNames<EType::Gold, EType::Rmb, EType::Item>();
    }

    EType Type = EType::Gold;
    int32_t Count = 0;
    /// The item's sid, when the price is in items.
    uint32_t Param = 0;

    std::string Serialize() const;
    void Deserialize(FJsonDeserializer& reader);

    static constexpr auto Fields() {
        using T = AssetCostData;
        return std::tuple{Field{"Type", &T::Type}, Field{"Count", &T::Count}, Field{"Param", &T::Param}};
    }
};

/// A sid with a number. In a cell: "1005:30".
struct SidValueData {
    uint32_t Sid = 0;
    int32_t Value = 0;

    std::string Serialize() const;
    void Deserialize(FJsonDeserializer& reader);

    static constexpr auto Fields() {
        return std::tuple{Field{"Sid", &SidValueData::Sid}, Field{"Value", &SidValueData::Value}};
    }
};

/// Two values of one type. In a cell: "1.5:2".
template <class T>
struct CfgValue2 {
    T Value1{};
    T Value2{};

    std::string Serialize() const { return Quarn::ToText(Value1) + ":" + Quarn::ToText(Value2); }

    void Deserialize(FJsonDeserializer& reader) {
        Value1 = Quarn::FJson::Deserialize<T>(NextCellWord(reader, true));
        Value2 = Quarn::FJson::Deserialize<T>(NextCellWord(reader));
    }

    static constexpr auto Fields() {
        return std::tuple{Field{"Value1", &CfgValue2::Value1}, Field{"Value2", &CfgValue2::Value2}};
    }
};

} // namespace Game
