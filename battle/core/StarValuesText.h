#pragma once

#include <string>
#include <string_view>

#include "battle/core/BattleLevelValue.h"
#include "serialization/json/FJson.h"

/// The text "10/20/30" that every kind of value per star shares. There is no quoting, so no value may hold a "/".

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

} // namespace Battle
