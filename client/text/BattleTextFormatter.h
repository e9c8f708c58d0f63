#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/reflection/AnyValue.h"

namespace Battle {
struct BattleHitData;
}

namespace Game {

/// Fills a description with the numbers of the tables, so that a text cannot drift from the rules it describes.
/// A placeholder is "$[kind.sid.field]" or "$[kind.sid.field.param]"; docs/descriptions.md lists the forms.
/// Main thread only.
class BattleTextFormatter {
public:
    /// How deep descriptions may quote each other. It stops those that quote themselves.
    static constexpr int MAX_DEPTH = 16;

    /// The defaults stand in for a kind or sid that a placeholder leaves out. An unknown kind, sid or script field is
    /// an `AssertionError`, and so is going beyond `MAX_DEPTH`. An incomplete placeholder is copied as it is.
    static std::string Format(std::string_view text, std::string_view defaultKind, uint32_t defaultSid);

    static std::string FormatFieldValue(Quarn::AnyView value, std::string_view param);
    /// One line for the damage, and below it the effects that the hit adds.
    static std::string FormatBattleHitData(const Battle::BattleHitData& hit);

    /// A field of the row `sid` of T's table, whatever the case of its name. Nothing when T has no such field.
    template <class T>
    static std::optional<std::string> GetConfigFieldText(std::string_view field, uint32_t sid, std::string_view param) {
        return GetRowFieldText(Quarn::TypeOf<T>(), field, sid, param);
    }

    /// The finished texts that are kept: those in which at least one placeholder was filled.
    static size_t CachedCount();
    /// Forgets the finished texts, for when the tables or the language change.
    static void Reset();

private:
    static std::optional<std::string> GetRowFieldText(const Quarn::TypeInfo& type, std::string_view field, uint32_t sid,
                                                      std::string_view param);
};

} // namespace Game
