#pragma once

#include <string>
#include <string_view>

#include "battle/core/StarValuesText.h"

namespace Battle {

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
