#pragma once

#include <string>
#include <string_view>

#include "battle/core/BattleLevelValue.h"
#include "serialization/json/FJson.h"

namespace Battle {

/// The JSON texts of the values, joined by "/".
template <class T>
std::string WriteStarValues(const BattleStarValues<T>& values) {
    std::string text = Quarn::FJson::Serialize(values.Value);
    for (const T& value : values.LevelValues) {
        text += '/' + Quarn::FJson::Serialize(value);
    }
    return text;
}

/// Splits at every "/" and reads each piece with `parse`. A trailing "/" adds nothing.
template <class T, class Parser>
void ReadStarValues(BattleStarValues<T>& values, std::string_view text, Parser parse) {
    std::vector<T> pieces;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, text.find('/'));
        pieces.push_back(parse(piece));
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    values = BattleStarValues<T>(std::span<const T>(pieces));
}

template <class T>
void ReadStarValues(BattleStarValues<T>& values, std::string_view text) {
    ReadStarValues(values, text, [](std::string_view piece) { return Quarn::FJson::Deserialize<T>(piece); });
}

/// A configured record per star, written "{first/second/third}".
template <class T>
struct BattleLevelDataValue : BattleStarValues<T> {
    using BattleStarValues<T>::BattleStarValues;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Value", &BattleLevelDataValue::Value}.AsRecord(),
                          Field{2, "LevelValues", &BattleLevelDataValue::LevelValues}.AsRecord()};
    }

    std::string ToString() const { return '{' + WriteStarValues<T>(*this) + '}'; }
    std::string Serialize() const { return ToString(); }

    /// Reads to the end of the whole text. The outer braces are needed only where the first value opens with one.
    void Deserialize(FJsonDeserializer& reader) {
        std::string_view text = reader.ReadToEnd();
        if (text.starts_with('{') && text.ends_with('}')) {
            text = text.substr(1, text.size() - 2);
        }
        ReadStarValues<T>(*this, text);
    }
};

} // namespace Battle
