#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quarn {

class AnyValue;
struct TypeInfo;
template <class Void>
struct BasicAnyRef;

/// Conversions between text and plain values, whatever the locale.
///
/// The `To...` functions never fail: a text that is not an integer of that type is read as a decimal number and cut
/// toward zero (keeping the low bits when out of range), and anything else gives 0.
class SystemMethodExtensions {
public:
    static uint8_t ToByte(std::string_view text);
    static int8_t ToSByte(std::string_view text);
    static int16_t ToShort(std::string_view text);
    static uint16_t ToUShort(std::string_view text);
    static int32_t ToInt(std::string_view text);
    static uint32_t ToUInt(std::string_view text);
    static int64_t ToLong(std::string_view text);
    /// Takes integers only.
    static uint64_t ToULong(std::string_view text);
    static float ToFloat(std::string_view text);
    static double ToDouble(std::string_view text);
    /// The number as a count of units of the `decimals`-th decimal place, cut toward zero: "0.57" with 4 is 5700. It
    /// reads what `ToDouble` reads, and numbers beyond a double's range, digit by digit, so that no binary fraction
    /// takes a unit off. Beyond 64 bits, infinities included, it gives the nearest limit; "NaN" gives 0.
    static int64_t ToDecimal(std::string_view text, int32_t decimals);

    /// The number, if the whole text but for surrounding blanks is one and fits T: a sized integer, float or double.
    template <class T>
    static std::optional<T> TryParse(std::string_view text);

    /// Sets a number, boolean, character, enumeration or string from its text. Throws a `FormatError` when the text
    /// is no such value, and a `TypeError` for any other type.
    static void ChangeType(std::string_view text, BasicAnyRef<void> target);

    /// The way back; other types give their `ToString`, or else their name.
    static std::string ValueText(BasicAnyRef<const void> value);

    /// A fresh value of a type that cannot be absent, the empty string if asked for, otherwise nothing.
    static AnyValue DefaultValue(const TypeInfo& type, bool strToEmpty = false);

    /// Whether the type only holds static fields.
    static bool IsStatic(const TypeInfo& type);
};

} // namespace Quarn
