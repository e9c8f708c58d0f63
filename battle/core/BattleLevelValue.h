#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/core/BattleFwd.h"

namespace Battle {

/// One value per star. A star beyond the last value takes the last one.
template <class T>
struct BattleStarValues {
    /// At star 1 and below.
    T Value{};
    /// At star 2, star 3 and so on.
    std::vector<T> LevelValues;

    BattleStarValues() = default;
    BattleStarValues(T value) : Value(std::move(value)) {}
    BattleStarValues(std::initializer_list<T> values) : BattleStarValues(std::span<const T>(values)) {}

    BattleStarValues(std::span<const T> values) {
        if (!values.empty()) {
            Value = values.front();
            LevelValues.assign(values.begin() + 1, values.end());
        }
    }

    const T& Get(uint8_t star) const {
        if (LevelValues.empty() || star < 2) {
            return Value;
        }
        return LevelValues[std::min<size_t>(star - 2, LevelValues.size() - 1)];
    }

    T& Get(uint8_t star) { return const_cast<T&>(std::as_const(*this).Get(star)); }

    friend bool operator==(const BattleStarValues&, const BattleStarValues&) = default;
};

/// A configured number per star, written "10/20/30". It exists for `int32_t`, `uint8_t`, `BattleNumber` and `FVector2`.
template <class T>
struct BattleLevelValue : BattleStarValues<T> {
    using BattleStarValues<T>::BattleStarValues;

    static constexpr auto Fields() {
        return std::tuple{Field{"Value", &BattleLevelValue::Value},
                          Field{"LevelValues", &BattleLevelValue::LevelValues}};
    }

    void SerializeDataFields(DataSerializer& serializer) const;
    void DeserializeDataField(uint16_t key, DataSerializer& serializer);

    std::string ToString() const;
    std::string Serialize() const { return ToString(); }
    /// Reads to the end of the whole text.
    void Deserialize(FJsonDeserializer& reader);
};

} // namespace Battle
