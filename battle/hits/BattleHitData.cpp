/*
 * Converts a hit description to and from its one-line text. `ToString` and `Deserialize` rely on
 * the same order of parts, so a change to one has to be made in the other. Parts are split at "#",
 * which leaves the comma free for use inside a part, between effects or between flags.
 */
#include "battle/hits/BattleHitData.h"

#include <fmt/core.h>

#include "base/Errors.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "base/text/StringQuarnUtility.h"
#include "serialization/json/FJson.h"

namespace Battle {
namespace {

using Quarn::FJson;
using Quarn::StringQuarnUtility;

constexpr size_t PART_COUNT = 8;

std::string JoinEffects(const std::vector<BattleSidCount>& effects) {
    std::string text;
    for (const BattleSidCount& effect : effects) {
        // The comma goes before every effect but the first, so an empty list gives an empty part.
        text += (text.empty() ? "" : ",") + effect.ToString();
    }
    return text;
}

std::vector<BattleSidCount> SplitEffects(std::string_view part) {
    std::vector<BattleSidCount> effects;
    for (const std::string& piece : StringQuarnUtility::Split(',', part)) {
        effects.push_back(FJson::Deserialize<BattleSidCount>(piece));
    }
    return effects;
}

template <class Flags>
Flags ParseFlags(std::string_view part, std::string_view wholeText) {
    // An empty part means no flags. Text that names no known flag is an error, reported with the
    // whole description so that the faulty entry can be found.
    const std::optional<Flags> flags = part.empty() ? Flags::None : Quarn::ParseEnum<Flags>(part);
    if (!flags) {
        throw Quarn::FormatError(fmt::format("{}\n{}", part, wholeText));
    }
    return *flags;
}

} // namespace

std::string BattleHitData::ToString() const {
    return fmt::format("{0}#{1}#{2}#{3}#{4}#{5}#{6}#{7}", Quarn::EnumToString(DamageType), Quarn::EnumToString(Allow),
                       FixedDamageValue, JoinEffects(TargetAddEffect), JoinEffects(AttackerAddEffect),
                       DamageValueAddition1.ToString(), DamageValueAddition2.ToString(), HitFXMaterialSid);
}

void BattleHitData::Deserialize(FJsonDeserializer& reader) {
    std::vector<std::string> parts = StringQuarnUtility::Split('#', reader.ReadToEnd());
    // Makes every index below valid: left-out trailing parts become empty strings and parts past
    // the eighth are dropped. "Magical#Crit#40" splits into three parts and gets five empty ones.
    parts.resize(PART_COUNT);
    // `Flags` is not touched by any of these reads and keeps the value it had.
    DamageType = ParseFlags<EBattleDamageType>(parts[0], reader.Json);
    Allow = ParseFlags<EBattleHitAllow>(parts[1], reader.Json);
    FixedDamageValue = Quarn::SystemMethodExtensions::ToInt(parts[2]);
    TargetAddEffect = SplitEffects(parts[3]);
    AttackerAddEffect = SplitEffects(parts[4]);
    DamageValueAddition1 = FJson::Deserialize<BattlePropNameValue>(parts[5]);
    DamageValueAddition2 = FJson::Deserialize<BattlePropNameValue>(parts[6]);
    HitFXMaterialSid = Quarn::SystemMethodExtensions::ToUInt(parts[7]);
}

} // namespace Battle
