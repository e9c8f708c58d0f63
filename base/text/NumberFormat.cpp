#include "base/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/core.h>

#include "base/Errors.h"
#include "base/text/ToText.h"

namespace Quarn {
namespace {

constexpr int FLOAT_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 15;
constexpr int DEFAULT_DECIMALS = 2;
constexpr int GROUP_SIZE = 3;

/// The number 0.Digits times ten to the power of Point. The digits have no zero in front; zero has none at all.
struct Decimal {
    bool IsNegative = false;
    std::string Digits;
    int Point = 0;

    /// Place 0 is the last one before the point, place -1 the first behind it.
    char DigitAt(int place) const {
        const int index = Point - 1 - place;
        return index >= 0 && index < std::ssize(Digits) ? Digits[index] : '0';
    }

    void RoundTo(int decimals) {
        const bool isRoundedUp = DigitAt(-decimals - 1) >= '5';
        Digits.resize(std::clamp(Point + decimals, 0, static_cast<int>(Digits.size())));
        // Nines that carry become zeros, and zeros at the end need no storing.
        Digits.erase(Digits.find_last_not_of(isRoundedUp ? '9' : '0') + 1);
        if (isRoundedUp && Digits.empty()) {
            Digits.push_back('1');
            ++Point;
        } else if (isRoundedUp) {
            ++Digits.back();
        } else if (Digits.empty()) {
            *this = {};
        }
    }
};

/// A pattern, taken apart.
struct Layout {
    std::string_view Prefix;
    std::string_view Suffix;
    int MinIntegerDigits = 1;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool IsGrouped = false;
    bool IsPercent = false;
    bool HasDigits = true;
};

struct LetterPattern {
    char Letter;
    std::optional<int> Count;
};

std::optional<LetterPattern> ParseLetterPattern(std::string_view pattern) {
    constexpr std::string_view LETTERS = "dfnpxDFNPX";
    constexpr size_t MAX_LENGTH = 3;
    if (pattern.empty() || pattern.size() > MAX_LENGTH || LETTERS.find(pattern[0]) == LETTERS.npos ||
        pattern.find_first_not_of("0123456789", 1) != pattern.npos) {
        return std::nullopt;
    }
    if (pattern.size() == 1) {
        return LetterPattern{pattern[0], std::nullopt};
    }
    return LetterPattern{pattern[0], std::stoi(std::string(pattern.substr(1)))};
}

Layout LayoutOf(LetterPattern pattern) {
    const int decimals = pattern.Count.value_or(DEFAULT_DECIMALS);
    switch (pattern.Letter) {
        case 'f':
        case 'F': return {.MinDecimals = decimals, .MaxDecimals = decimals};
        case 'n':
        case 'N': return {.MinDecimals = decimals, .MaxDecimals = decimals, .IsGrouped = true};
        case 'p':
        case 'P': return {.Suffix = "%", .MinDecimals = decimals, .MaxDecimals = decimals, .IsPercent = true};
        default: throw FormatError(fmt::format("number pattern '{}' needs an integer", pattern.Letter));
    }
}

Layout LayoutOfPicture(std::string_view picture) {
    const size_t first = picture.find_first_of("0#.");
    const size_t last = picture.find_last_of("0#");
    if (last == picture.npos) {
        return {.Prefix = picture, .HasDigits = false};
    }
    const std::string_view digits = picture.substr(first, last + 1 - first);
    const size_t point = std::min(digits.find('.'), digits.size());
    const std::string_view integer = digits.substr(0, point);
    const std::string_view fraction = digits.substr(std::min(point + 1, digits.size()));
    return {.Prefix = picture.substr(0, first),
            .Suffix = picture.substr(last + 1),
            .MinIntegerDigits = static_cast<int>(std::ranges::count(integer, '0')),
            .MinDecimals = static_cast<int>(fraction.rfind('0') + 1),
            .MaxDecimals = static_cast<int>(fraction.size()),
            .IsGrouped = integer.find(',') != integer.npos,
            .IsPercent = picture.find('%') != picture.npos};
}

void AppendDigits(std::string& text, const Decimal& number, const Layout& layout) {
    for (int place = std::max(number.Point, layout.MinIntegerDigits) - 1; place >= 0; --place) {
        text += number.DigitAt(place);
        if (layout.IsGrouped && place > 0 && place % GROUP_SIZE == 0) {
            text += ',';
        }
    }
    const int decimals = std::max(static_cast<int>(number.Digits.size()) - number.Point, layout.MinDecimals);
    if (decimals > 0) {
        text += '.';
    }
    for (int place = -1; place >= -decimals; --place) {
        text += number.DigitAt(place);
    }
}

std::string Render(Decimal number, std::string_view pattern) {
    const auto letter = ParseLetterPattern(pattern);
    const Layout layout = letter ? LayoutOf(*letter) : LayoutOfPicture(pattern);
    if (layout.IsPercent) {
        number.Point += 2;
    }
    number.RoundTo(layout.MaxDecimals);

    std::string text = number.IsNegative ? "-" : "";
    text += layout.Prefix;
    if (layout.HasDigits) {
        AppendDigits(text, number, layout);
    }
    text += layout.Suffix;
    return text;
}

Decimal DecimalOf(double value, int significantDigits) {
    if (value == 0) {
        return {};
    }
    const std::string scientific = fmt::format("{:.{}e}", std::fabs(value), significantDigits - 1);
    const size_t exponent = scientific.find('e');
    std::string digits = scientific.substr(0, exponent);
    std::erase(digits, '.');
    return {value < 0, std::move(digits), std::stoi(scientific.substr(exponent + 1)) + 1};
}

template <class Float>
std::string FormatFloat(Float value, int significantDigits, std::string_view pattern) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (pattern.empty()) {
        return FloatToText(value);
    }
    return Render(DecimalOf(static_cast<double>(value), significantDigits), pattern);
}

} // namespace

std::string FormatNumber(float value, std::string_view pattern) {
    return FormatFloat(value, FLOAT_DIGITS, pattern);
}

std::string FormatNumber(double value, std::string_view pattern) {
    return FormatFloat(value, DOUBLE_DIGITS, pattern);
}

std::string FormatInteger(bool isNegative, uint64_t magnitude, std::string_view pattern) {
    if (const auto letter = ParseLetterPattern(pattern.empty() ? "d" : pattern)) {
        const std::string_view sign = isNegative ? "-" : "";
        const int width = letter->Count.value_or(0);
        switch (letter->Letter) {
            case 'd':
            case 'D': return fmt::format("{}{:0{}}", sign, magnitude, width);
            case 'x': return fmt::format("{}{:0{}x}", sign, magnitude, width);
            case 'X': return fmt::format("{}{:0{}X}", sign, magnitude, width);
            default: break;
        }
    }
    const std::string digits = magnitude != 0 ? std::to_string(magnitude) : "";
    return Render({isNegative, digits, static_cast<int>(digits.size())}, pattern);
}

} // namespace Quarn
