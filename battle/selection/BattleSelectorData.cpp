/*
 * Converts selectors and their checks to and from the compact text used in configuration. A
 * selector is read from left to right in pieces closed by "#"; its third piece goes through the
 * JSON reader as a list of checks. `BattleTargetChecker` resolves each check's name to an index
 * and turns its parameter into bytes. A missing piece leaves its field as it was.
 */
#include "battle/selection/BattleSelectorData.h"

#include "base/logging/FDebug.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "battle/actors/BattleProperty.h"
#include "battle/selection/BattleTargetChecker.h"
#include "serialization/json/FJson.h"

namespace Battle {
namespace {

bool IsOr(std::string_view word) {
    return word == "or" || word == "Or" || word == "oR" || word == "OR";
}

std::string SortText(int16_t sort) {
    if (sort == BattleSelectorData::SORT_BY_DISTANCE) {
        return "Dist";
    }
    return sort > 0 ? NamesOf(BattleProperty::EName{}).NameOf(sort) : "";
}

int16_t ParseSort(std::string_view word) {
    if (word.empty()) {
        return 0;
    }
    if (word == "Dist" || word == "dist") {
        return BattleSelectorData::SORT_BY_DISTANCE;
    }
    const auto name = Quarn::ParseEnum<BattleProperty::EName>(word, true);
    FDebug::Assert(name.has_value(), "not found Sort propName: {0}", word);
    return static_cast<int16_t>(*name);
}

/// A piece counts only when a "#" closes it.
std::optional<std::string_view> NextPiece(FJsonDeserializer& reader) {
    // In "2#5" the count becomes 2, but the 5 has no closing "#" and is dropped, so `Distance`
    // keeps its value.
    const std::string_view piece = reader.ReadUntil("#");
    return reader.TrySkip('#') ? std::optional(piece) : std::nullopt;
}

} // namespace

std::string BattleTargetCheckData::Serialize() const {
    return fmt::format("{}{}", IsInvert ? "!" : "", BattleTargetChecker::GetName(Index));
}

void BattleTargetCheckData::Deserialize(FJsonDeserializer& reader) {
    IsInvert = reader.TrySkip('!');
    const std::string name = reader.NextWord();
    // The separator is accepted in any mix of cases; other names must match the table exactly.
    const std::optional<uint8_t> index =
        IsOr(name) ? BattleTargetChecker::OrIndex : BattleTargetChecker::FindIndex(name);
    FDebug::Assert(index.has_value(), "not found method: {0}", name);
    Index = *index;
    if (reader.TrySkip('[')) {
        // `Index` has to be set by now, because it chooses the parser. The text ends at the first
        // "]", so a parameter can't contain one.
        Params = BattleTargetChecker::ParseParams(Index, reader.ReadUntil("]"));
        reader.Skip();
    }
}

std::string BattleSelectorData::Serialize() const {
    std::string checks;
    for (const BattleTargetCheckData& check : CheckDatas) {
        checks += (checks.empty() ? "" : ",") + check.Serialize();
    }
    return fmt::format("{0}{1}#{2}#{3}#{4}", IsDescend ? "!" : "", Count, Distance, checks, SortText(Sort));
}

void BattleSelectorData::Deserialize(FJsonDeserializer& reader) {
    IsDescend = reader.TrySkip('!');
    if (const auto count = NextPiece(reader)) {
        Count = Quarn::SystemMethodExtensions::ToInt(*count);
    }
    if (const auto distance = NextPiece(reader)) {
        Distance = Quarn::SystemMethodExtensions::ToByte(*distance);
    }
    if (const auto checks = NextPiece(reader)) {
        // "Alive,Enemy" becomes "[Alive,Enemy]" to read as a list. The ranking is read only after
        // a closed checks piece, so "1#0#Alive" sets neither checks nor `Sort`.
        CheckDatas = Quarn::FJson::Deserialize<std::vector<BattleTargetCheckData>>(fmt::format("[{}]", *checks));
        Sort = ParseSort(reader.NextWord());
    }
}

} // namespace Battle
