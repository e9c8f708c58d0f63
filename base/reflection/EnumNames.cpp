/*
 * Turns enumeration values into names and text into values by searching the table of members.
 * NameOf tries an exact member first, then a combination of flags, and falls back to the number.
 * Parse takes joined names as well as numbers, so it can read back what NameOf writes.
 */
#include "base/reflection/EnumNames.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/reflection/SystemMethodExtensions.h"
#include "base/text/IgnoreCase.h"
#include "base/text/Trim.h"

namespace Quarn {
namespace {

/// Covers the value with members, the largest first. Empty when some bit has no name.
std::string JoinFlagNames(std::span<const EnumMember> members, int64_t value) {
    std::vector<EnumMember> largestFirst(members.begin(), members.end());
    // Compared unsigned, a member with the top bit set counts as the largest. Going down lets a
    // combined member win over its parts: with A=1, B=2, AB=3 and C=4, the value 7 gives "AB, C".
    std::ranges::sort(largestFirst, std::greater<uint64_t>(), &EnumMember::Value);
    std::string names;
    for (const EnumMember& member : largestFirst) {
        // A zero member would fit any value.
        if (member.Value != 0 && (value & member.Value) == member.Value) {
            value &= ~member.Value;
            names.insert(0, std::string(member.Name) + (names.empty() ? "" : ", "));
        }
    }
    return value == 0 ? names : std::string();
}

} // namespace

std::string EnumTable::NameOf(int64_t value) const {
    const auto member = std::ranges::find(Members, value, &EnumMember::Value);
    if (member != Members.end()) {
        return std::string(member->Name);
    }
    const std::string names = IsFlags ? JoinFlagNames(Members, value) : std::string();
    return names.empty() ? std::to_string(value) : names;
}

std::optional<int64_t> EnumTable::Parse(std::string_view text, bool ignoreCase) const {
    if (const auto number = SystemMethodExtensions::TryParse<int64_t>(text)) {
        return number;
    }
    int64_t value = 0;
    // The end of the text still counts as a start, so an empty text or the trailing comma in "A,"
    // yields an empty name and is refused.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find_first_of(",|", start), text.size());
        const std::string_view name = Trim(text.substr(start, end - start));
        const auto member = std::ranges::find_if(
            Members, [&](const EnumMember& candidate) { return IsSameName(candidate.Name, name, ignoreCase); });
        if (member == Members.end()) {
            return std::nullopt;
        }
        value |= member->Value;
        start = end + 1;
    }
    return value;
}

} // namespace Quarn
