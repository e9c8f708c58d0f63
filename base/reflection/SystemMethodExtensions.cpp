/*
 * Converts between text and typed values, both for plain number types and for values known only by
 * their type description. The number readers share one path: TryParse trims, ReadDecimal strips
 * grouping commas, and ReadWhole insists that the entire text is used. The conversions to a number
 * answer 0 for text that is none, whereas ChangeType throws. ToDecimal uses that path only as a
 * check and counts its result from the digits, which keeps binary rounding out. ValueText goes the
 * other way, from a value to text.
 */
#include "base/reflection/SystemMethodExtensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/Errors.h"
#include "base/math/Arithmetic.h"
#include "base/reflection/AnyValue.h"
#include "base/text/IgnoreCase.h"
#include "base/text/Trim.h"
#include "base/text/Utf8.h"

namespace Quarn {
namespace {

/// Reads the whole text as one T. A text of the right form whose number lies beyond T gives `result_out_of_range`
/// and leaves `number` as it was.
template <class T>
std::errc ReadWhole(std::string_view text, T& number) {
    // from_chars takes no plus sign, so one is removed here. In "+-5" it stays, which makes the
    // parser refuse the text instead of reading -5.
    if (text.starts_with('+') && !text.starts_with("+-")) {
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Text left over counts as malformed even if a number was read before it, as in "12x".
    return end == text.data() + text.size() ? error : std::errc::invalid_argument;
}

template <class T>
std::optional<T> Succeeded(std::errc error, T number) {
    return error == std::errc() ? std::optional(number) : std::nullopt;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T number{};
    return Succeeded(ReadWhole(text, number), number);
}

template <std::floating_point T>
std::errc ReadDecimal(std::string_view text, T& number) {
    // These words must match letter for letter; "nan" and "+Infinity" fail at the character test
    // below.
    if (text == "NaN") {
        number = std::numeric_limits<T>::quiet_NaN();
        return std::errc();
    }
    if (text == "Infinity" || text == "-Infinity") {
        number = text.starts_with('-') ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return std::errc();
    }
    // The standard parser would also take words such as "inf".
    if (text.starts_with(',') || text.find_first_not_of("0123456789+-.,eE") != std::string_view::npos) {
        return std::errc::invalid_argument;
    }
    const size_t wholeDigits = std::min(text.find_first_of(".eE"), text.size());
    // Commas are taken out of the whole part only, wherever they stand there: "1,234.5" becomes
    // "1234.5", while in "1.2,3" the comma stays, the parser stops at it and the text is refused.
    std::string ungrouped(text.substr(0, wholeDigits));
    std::erase(ungrouped, ',');
    return ReadWhole(ungrouped.append(text.substr(wholeDigits)), number);
}

/// Counts the units of a decimal place in a text of the form that `ReadDecimal` takes: the digits above the place are
/// summed up exactly and those below it dropped, which cuts toward zero.
int64_t ScaleDecimal(std::string_view text, int32_t decimals) {
    const bool isNegative = text.starts_with('-');
    if (text.starts_with('-') || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const size_t exponentAt = std::min(text.find_first_of("eE"), text.size());
    const std::string_view exponent = exponentAt < text.size() ? text.substr(exponentAt + 1) : "0";
    // An exponent too long for 32 bits puts any digit beyond the limits or below the unit.
    const int32_t farthest =
        exponent.starts_with('-') ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    // Once the fraction digits are subtracted below, this is the number of zeros to append or,
    // when negative, of digits to drop. In 64 bits the sum can't overflow even with the farthest
    // exponent.
    int64_t shift = int64_t{decimals} + ParseWhole<int32_t>(exponent).value_or(farthest);
    std::string digits;
    bool isFraction = false;
    // For "1,234.567" and 2 decimals this collects "1234567" and lowers the shift from 2 to -1, so
    // six digits are kept and the result is 123456.
    for (const char character : text.substr(0, exponentAt)) {
        if (character == '.') {
            isFraction = true;
        } else if (character != ',') {
            digits += character;
            shift -= isFraction ? 1 : 0;
        }
    }

    // The negative side reaches one further, and its magnitude of 2^63 fits only an unsigned
    // number.
    const uint64_t limit = isNegative ? uint64_t{1} << 63 : std::numeric_limits<int64_t>::max();
    uint64_t magnitude = 0;
    const auto append = [&](int digit) {
        // Tests whether ten times the magnitude plus the digit stays within the limit, without
        // overflowing itself. With the positive limit 9223372036854775807, a magnitude of
        // 922337203685477580 still takes the digit 7; with 8 the result sticks at the limit.
        const bool fits = magnitude <= (limit - static_cast<uint64_t>(digit)) / 10;
        magnitude = fits ? magnitude * 10 + static_cast<uint64_t>(digit) : limit;
        return fits;
    };
    // A negative shift can outweigh the digit count; this is then below zero, no digit is read and
    // the result is 0.
    const int64_t kept = std::min<int64_t>(std::ssize(digits), std::ssize(digits) + shift);
    bool fits = true;
    for (int64_t i = 0; i < kept && fits; ++i) {
        fits = append(digits[static_cast<size_t>(i)] - '0');
    }
    // A magnitude of zero ends the loop at once, since a huge exponent would otherwise keep it
    // running for billions of rounds. Any other magnitude hits the limit within 19 rounds.
    for (int64_t zeros = shift; zeros > 0 && fits && magnitude != 0; --zeros) {
        fits = append(0);
    }
    // Unsigned subtraction wraps, so a magnitude of 2^63 turns into the smallest int64_t without a
    // signed overflow.
    return isNegative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

template <class Integer, class Decimal>
Integer ToInteger(std::string_view text) {
    // Trying the integer first keeps large values exact, which a detour through a floating-point
    // number would round.
    if (const auto integer = SystemMethodExtensions::TryParse<Integer>(text)) {
        return *integer;
    }
    // Reached by fractions, exponents and grouped digits, and by integers out of range, whose
    // upper bits the cast drops: "300" as uint8_t gives 44.
    return static_cast<Integer>(TruncateToInt<int64_t>(SystemMethodExtensions::TryParse<Decimal>(text).value_or(0)));
}

// The target must hold a T, which the switch on the kind in TryChangeType takes care of. Without a
// value it keeps what it had.
template <class T>
bool TryStore(const std::optional<T>& value, AnyRef target) {
    if (value) {
        *static_cast<T*>(target.Address) = *value;
    }
    return value.has_value();
}

template <class T>
bool TryStoreNumber(std::string_view text, AnyRef target) {
    return TryStore(SystemMethodExtensions::TryParse<T>(text), target);
}

std::optional<bool> ParseBool(std::string_view text) {
    const bool isTrue = EqualsIgnoreCase(Trim(text), "true");
    return isTrue || EqualsIgnoreCase(Trim(text), "false") ? std::optional(isTrue) : std::nullopt;
}

std::optional<char16_t> ParseCharacter(std::string_view text) {
    // Not trimmed, since a blank is itself a character. A code point above U+FFFF needs two UTF-16
    // units and is refused, as is an empty text.
    const std::u16string units = Utf8::ToUtf16(text);
    return units.size() == 1 ? std::optional(units.front()) : std::nullopt;
}

bool TryStoreEnum(std::string_view text, AnyRef target) {
    // Names must match in letter case here, but a number is stored even when no member has it.
    const std::optional<int64_t> value = target.Type->Names().Parse(text);
    if (value) {
        StoreInteger(*target.Type, target.Address, *value);
    }
    return value.has_value();
}

// False means that the text doesn't fit the type; a type that can't be read from text at all
// throws instead.
bool TryChangeType(std::string_view text, AnyRef target) {
    switch (target.Type->Kind) {
        case ETypeKind::Bool: return TryStore(ParseBool(text), target);
        case ETypeKind::Int8: return TryStoreNumber<int8_t>(text, target);
        case ETypeKind::UInt8: return TryStoreNumber<uint8_t>(text, target);
        case ETypeKind::Int16: return TryStoreNumber<int16_t>(text, target);
        case ETypeKind::UInt16: return TryStoreNumber<uint16_t>(text, target);
        case ETypeKind::Int32: return TryStoreNumber<int32_t>(text, target);
        case ETypeKind::UInt32: return TryStoreNumber<uint32_t>(text, target);
        case ETypeKind::Int64: return TryStoreNumber<int64_t>(text, target);
        case ETypeKind::UInt64: return TryStoreNumber<uint64_t>(text, target);
        case ETypeKind::Float: return TryStoreNumber<float>(text, target);
        case ETypeKind::Double: return TryStoreNumber<double>(text, target);
        case ETypeKind::Char: return TryStore(ParseCharacter(text), target);
        case ETypeKind::Enum: return TryStoreEnum(text, target);
        case ETypeKind::String: return TryStore(std::optional<std::string>(text), target);
        default: ThrowInvalidCast(&TypeOf<std::string>(), *target.Type);
    }
}

} // namespace

template <class T>
std::optional<T> SystemMethodExtensions::TryParse(std::string_view text) {
    if constexpr (std::floating_point<T>) {
        T number{};
        return Succeeded(ReadDecimal(Trim(text), number), number);
    } else {
        return ParseWhole<T>(Trim(text));
    }
}

// The template's body is visible only in this file, so a type that other files parse needs its
// instantiation in this list.
template std::optional<int8_t> SystemMethodExtensions::TryParse(std::string_view);
template std::optional<uint8_t> SystemMethodExtensions::TryParse(std::string_view);
template std::optional<int16_t> SystemMethodExtensions::TryParse(std::string_view);
template std::optional<uint16_t> SystemMethodExtensions::TryParse(std::string_view);
template std::optional<int32_t> SystemMethodExtensions::TryParse(std::string_view);
template std::optional<uint32_t> SystemMethodExtensions::TryParse(std::string_view);
template std::optional<int64_t> SystemMethodExtensions::TryParse(std::string_view);
template std::optional<uint64_t> SystemMethodExtensions::TryParse(std::string_view);
template std::optional<float> SystemMethodExtensions::TryParse(std::string_view);
template std::optional<double> SystemMethodExtensions::TryParse(std::string_view);

// The 8- and 16-bit conversions fall back on float, whose 24 bits of precision hold their whole
// ranges exactly; the wider ones use double.
uint8_t SystemMethodExtensions::ToByte(std::string_view text) {
    return ToInteger<uint8_t, float>(text);
}

int8_t SystemMethodExtensions::ToSByte(std::string_view text) {
    return ToInteger<int8_t, float>(text);
}

int16_t SystemMethodExtensions::ToShort(std::string_view text) {
    return ToInteger<int16_t, float>(text);
}

uint16_t SystemMethodExtensions::ToUShort(std::string_view text) {
    return ToInteger<uint16_t, float>(text);
}

int32_t SystemMethodExtensions::ToInt(std::string_view text) {
    return ToInteger<int32_t, double>(text);
}

uint32_t SystemMethodExtensions::ToUInt(std::string_view text) {
    return ToInteger<uint32_t, double>(text);
}

int64_t SystemMethodExtensions::ToLong(std::string_view text) {
    return ToInteger<int64_t, double>(text);
}

// There is no decimal step here: "2.5" gives 0, where ToLong gives 2.
uint64_t SystemMethodExtensions::ToULong(std::string_view text) {
    return TryParse<uint64_t>(text).value_or(0);
}

float SystemMethodExtensions::ToFloat(std::string_view text) {
    return TryParse<float>(text).value_or(0);
}

double SystemMethodExtensions::ToDouble(std::string_view text) {
    return TryParse<double>(text).value_or(0);
}

int64_t SystemMethodExtensions::ToDecimal(std::string_view text, int32_t decimals) {
    const std::string_view trimmed = Trim(text);
    double number = 0;
    const std::errc error = ReadDecimal(trimmed, number);
    // Only the word forms give an infinity, and having no digits to count, they go straight to the
    // limits.
    if (error == std::errc() && std::isinf(number)) {
        return number < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    // A number beyond a double's range, too large or too small, is still counted from its digits.
    const bool isNumber = error == std::errc::result_out_of_range || (error == std::errc() && !std::isnan(number));
    return isNumber ? ScaleDecimal(trimmed, decimals) : 0;
}

void SystemMethodExtensions::ChangeType(std::string_view text, AnyRef target) {
    if (!TryChangeType(text, target)) {
        throw FormatError("\"" + std::string(text) + "\" is no " + target.Type->FullName());
    }
}

std::string SystemMethodExtensions::ValueText(AnyView value) {
    const auto [type, address] = Unwrap(value);
    // Checked after unwrapping, so a wrapper around nothing gives an empty text too.
    if (address == nullptr) {
        return {};
    }
    switch (type->Kind) {
        case ETypeKind::Bool: return *static_cast<const bool*>(address) ? "True" : "False";
        // LoadInteger gives a signed number, so values from 2^63 up need the cast back to print as
        // positive.
        case ETypeKind::UInt64: return ToText(static_cast<uint64_t>(LoadInteger(*type, address)));
        case ETypeKind::Float: return ToText(*static_cast<const float*>(address));
        case ETypeKind::Double: return ToText(*static_cast<const double*>(address));
        case ETypeKind::Char: return Utf8::FromUtf32(std::u32string(1, *static_cast<const char16_t*>(address)));
        case ETypeKind::Enum: return type->Names().NameOf(LoadInteger(*type, address));
        case ETypeKind::String: return *static_cast<const std::string*>(address);
        default: break;
    }
    if (type->IsInteger()) {
        return ToText(LoadInteger(*type, address));
    }
    return type->ToString != nullptr ? type->ToString(address) : type->FullName();
}

AnyValue SystemMethodExtensions::DefaultValue(const TypeInfo& type, bool strToEmpty) {
    // Relies on the order of ETypeKind: the kinds up to Enum count as plain values, so a new kind
    // must be placed with care. Reflected objects, and strings unless asked for, get an empty
    // AnyValue.
    const bool isPlainValue = type.Kind <= ETypeKind::Enum || (type.Kind == ETypeKind::Object && !type.AsReflected);
    return isPlainValue || (strToEmpty && type.Kind == ETypeKind::String) ? AnyValue::New(type) : AnyValue();
}

bool SystemMethodExtensions::IsStatic(const TypeInfo& type) {
    const auto isStatic = [](const MemberInfo& member) { return member.Kind == EMemberKind::StaticField; };
    // all_of is true for an empty table, hence the first test. A single method, property or
    // instance field makes the answer false.
    return !type.Members().empty() && std::ranges::all_of(type.Members(), isStatic);
}

} // namespace Quarn
