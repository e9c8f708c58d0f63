/*
 * Evaluates one formula by recursive descent, straight from the text and without building a tree.
 * ReadComparison calls ReadSum, which calls ReadProduct and that ReadFactor, so the later ones
 * bind tighter. They share mRest, the text still to be read, and take what they understand from
 * its front. NameLength also serves the Expander, so names have the same form inside and outside
 * of formulas.
 */
#include "tools/pack/source/Formula.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>

#include <fmt/format.h>

namespace Game {

namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;
/// Results keep six decimals, so that cos(90) is 0 and whole numbers are written as such.
constexpr double PRECISION = 1e6;

bool IsNameLetter(char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '_';
}

double Noise(double seed) {
    // Adding 0.5 keeps a seed of 0 from having all its bits zero, which the rounds below would
    // leave at zero.
    auto bits = std::bit_cast<uint64_t>(seed + 0.5);
    for (int round = 0; round < 3; ++round) {
        bits = (bits ^ (bits >> 31)) * 0x9E3779B97F4A7C15ULL;
    }
    // The top 24 bits, divided by 2^24, give a value from 0 up to but not including 1.
    return std::ldexp(static_cast<double>(bits >> 40), -24);
}

const std::map<std::string_view, double (*)(double)> FUNCTIONS{
    {"abs", [](double x) { return std::abs(x); }},
    {"cos", [](double x) { return std::cos(x * RADIANS_PER_DEGREE); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"noise", &Noise},
    {"sin", [](double x) { return std::sin(x * RADIANS_PER_DEGREE); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
};

// The first match counts, so "<=" has to come before "<".
const std::pair<std::string_view, std::function<bool(double, double)>> COMPARISONS[]{
    {"==", std::equal_to()},      {"!=", std::not_equal_to()}, {"<=", std::less_equal()},
    {">=", std::greater_equal()}, {"<", std::less()},          {">", std::greater()},
};

// Keeps views and references to what it is given, so it must not outlive them.
class FormulaReader {
public:
    FormulaReader(std::string_view formula, const std::function<double(std::string_view)>& valueOf,
                  const Platform::SourcePlace& place)
        : mFormula(formula), mRest(formula), mValueOf(valueOf), mPlace(place) {}

    std::string Evaluate() {
        std::string result = ReadComparison();
        SkipBlanks();
        // Leftovers are an error, such as the second comparison in "1<2<3".
        Require(mRest.empty());
        return result;
    }

private:
    std::string ReadComparison() {
        const double left = ReadSum();
        for (const auto& [sign, holds] : COMPARISONS) {
            if (Skip(sign)) {
                return holds(left, ReadSum()) ? "true" : "false";
            }
        }
        // Comparisons use the unrounded values. A plain result has to be finite, so 1/0 fails
        // here. 1/3 gives 0.333333, and -0 is written as "0", which the Expander takes for a no.
        Require(std::isfinite(left));
        const double rounded = std::round(left * PRECISION) / PRECISION;
        return rounded == 0 ? "0" : fmt::format("{}", rounded);
    }

    double ReadSum() {
        // Works from left to right: 10 - 4 - 3 is 3.
        for (double sum = ReadProduct();;) {
            if (Skip("+")) {
                sum += ReadProduct();
            } else if (Skip("-")) {
                sum -= ReadProduct();
            } else {
                return sum;
            }
        }
    }

    double ReadProduct() {
        for (double product = ReadFactor();;) {
            if (Skip("*")) {
                product *= ReadFactor();
            } else if (Skip("/")) {
                product /= ReadFactor();
            } else if (Skip("%")) {
                // The result has the sign of the left side: -7 % 3 is -1.
                product = std::fmod(product, ReadFactor());
            } else {
                return product;
            }
        }
    }

    double ReadFactor() {
        if (Skip("-")) {
            return -ReadFactor();
        }
        if (Skip("(")) {
            return ReadToBracket();
        }
        // "$n" and "n" mean the same here. The Skip calls have also removed the blanks in front,
        // which from_chars would not accept.
        Skip("$");
        if (const size_t length = NameLength(mRest); length > 0) {
            const std::string_view name = mRest.substr(0, length);
            mRest.remove_prefix(length);
            // Without a bracket behind it, the name of a function is an ordinary name, so a
            // constant may be called "floor".
            return FUNCTIONS.contains(name) && Skip("(") ? FUNCTIONS.at(name)(ReadToBracket()) : mValueOf(name);
        }
        double number = 0;
        const auto [end, error] = std::from_chars(mRest.data(), mRest.data() + mRest.size(), number);
        Require(error == std::errc());
        mRest.remove_prefix(end - mRest.data());
        return number;
    }

    double ReadToBracket() {
        const double value = ReadSum();
        Require(Skip(")"));
        return value;
    }

    // When nothing but blanks is left, find_first_not_of gives npos, which `min` cuts to the
    // length.
    void SkipBlanks() { mRest.remove_prefix(std::min(mRest.find_first_not_of(' '), mRest.size())); }

    bool Skip(std::string_view sign) {
        SkipBlanks();
        const bool isThere = mRest.starts_with(sign);
        mRest.remove_prefix(isThere ? sign.size() : 0);
        return isThere;
    }

    void Require(bool condition) const {
        if (!condition) {
            mPlace.Fail(fmt::format("cannot work out '{}'", mFormula));
        }
    }

    std::string_view mFormula;
    std::string_view mRest;
    const std::function<double(std::string_view)>& mValueOf;
    const Platform::SourcePlace& mPlace;
};

} // namespace

size_t NameLength(std::string_view text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front())) != 0 || text.front() == '.') {
        return 0;
    }
    const auto isLetterAt = [&](size_t index) { return index < text.size() && IsNameLetter(text[index]); };
    size_t length = 0;
    // Digits may follow the first letter, and a dot belongs to the name if a letter or digit comes
    // after it: "tab.key." gives 7 and "tab.0" gives 5.
    while (isLetterAt(length) || (isLetterAt(length + 1) && length > 0 && text[length] == '.')) {
        ++length;
    }
    return length;
}

std::string EvaluateFormula(std::string_view formula, const std::function<double(std::string_view)>& valueOf,
                            const Platform::SourcePlace& place) {
    return FormulaReader(formula, valueOf, place).Evaluate();
}

} // namespace Game
