/*
 * Turns a source's shorthand into plain values: mentions such as `$name` and `$(a + 1)`, pieces
 * brought in by `use`, and list items multiplied by `for` and `repeat`. TakeDefinitions has to run
 * first, because constants and pieces are looked up while a value is expanded. Expand then goes by
 * kind: texts to ExpandText, maps to ExpandMap, and list items through AppendRounds and
 * AppendIfWanted, which call Expand again. The scope handed down holds loop variables and piece
 * parameters, while mDepth is shared by the whole recursion.
 */
#include "tools/pack/source/Expander.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "tools/pack/source/Formula.h"
#include "tools/pack/source/Merge.h"

namespace Game {

namespace {

using Platform::StoredValue;
using EKind = StoredValue::EKind;

// Counts nested Expand calls, not just levels of the source, so following a constant or a piece
// costs depth too.
constexpr int MAX_DEPTH = 100;
constexpr int64_t MAX_ROUNDS = 10000;

void Define(std::map<std::string, StoredValue, std::less<>>& names, const StoredValue& definitions) {
    for (const auto& [name, value] : definitions.Members()) {
        if (const auto [first, isNew] = names.emplace(name, value); !isNew) {
            const Platform::SourcePlace& place = first->second.Place();
            value.Fail(fmt::format("'{}' is already defined at {}:{}", name, *place.File, place.Line));
        }
    }
}

// Formulas write zero as "0" and comparisons as "true" or "false", so their results can be tested
// as they are. Any other text that is not empty is a yes, even "0.0".
bool IsYes(const StoredValue& value) {
    if (value.IsText()) {
        return !value.Text().empty() && value.Text() != "false" && value.Text() != "0";
    }
    return !value.Items().empty();
}

/// The values that a loop variable takes: those of a list, or the numbers below a count.
std::vector<StoredValue> Rounds(const StoredValue& range) {
    if (!range.IsText()) {
        return {range.Items().begin(), range.Items().end()};
    }
    std::vector<StoredValue> numbers;
    for (int64_t i = 0; i < range.Integer(0, MAX_ROUNDS); ++i) {
        numbers.emplace_back(std::to_string(i), range.Place());
    }
    return numbers;
}

// Dissolves nested lists to any depth and drops empty values: [a, [b, [c]]] gives a, b, c.
void AppendSpread(StoredValue& list, const StoredValue& items) {
    for (const StoredValue& item : items.Items()) {
        if (item.IsList() || item.IsNothing()) {
            AppendSpread(list, item);
        } else {
            list.Append(item);
        }
    }
}

StoredValue Flattened(const StoredValue& items) {
    StoredValue list(EKind::List, items.Place());
    AppendSpread(list, items);
    return list;
}

const StoredValue& MemberOf(const StoredValue& value, std::string_view key, const StoredValue& blame) {
    // A key that is no number leaves the index at SIZE_MAX, beyond any list, so Find gets it.
    // Items count from 0: `$tabs.1` is the second.
    size_t index = SIZE_MAX;
    std::from_chars(key.data(), key.data() + key.size(), index);
    const StoredValue* const member =
        index < value.Items().size() && value.IsList() ? &value.Items()[index] : value.Find(key);
    if (member == nullptr) {
        blame.Fail(fmt::format("in '{}': there is no '{}'", blame.Text(), key));
    }
    return *member;
}

/// The length of the text up to the bracket that closes the one it begins with.
size_t BracketLength(std::string_view text, const StoredValue& blame) {
    // The text has to begin with '('. For "(a*(b+1))px" the depth goes 1, 2, 1, 0 and the result
    // is 9, both outer brackets included.
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        depth += (text[i] == '(') - (text[i] == ')');
        if (depth == 0) {
            return i + 1;
        }
    }
    blame.Fail("'$(' is not closed");
}

} // namespace

void Expander::TakeDefinitions(StoredValue& document) {
    Define(mConstants, document.Take("constants").value_or(StoredValue()));
    Define(mPieces, document.Take("pieces").value_or(StoredValue()));
}

StoredValue Expander::Expand(const StoredValue& value, const Names& scope) {
    if (++mDepth > MAX_DEPTH) {
        value.Fail("nested too deeply: does a piece or constant use itself?");
    }
    StoredValue expanded(value.Kind(), value.Place());
    if (value.IsText()) {
        expanded = ExpandText(value, scope);
    } else if (value.IsMap()) {
        expanded = ExpandMap(value, scope);
    } else {
        for (const StoredValue& item : value.Items()) {
            AppendRounds(expanded, item, scope);
        }
    }
    --mDepth;
    return expanded;
}

StoredValue Expander::ExpandMap(const StoredValue& map, const Names& scope) {
    StoredValue own(EKind::Map, map.Place());
    // Keys are expanded as well as values. `children` is flattened, so that an item which expands
    // to a list adds its nodes side by side.
    for (const auto& [key, value] : map.Members()) {
        StoredValue expanded = Expand(value, scope);
        own.Set(ExpandText(StoredValue(key, value.Place()), scope).Text(),
                key == "children" ? Flattened(expanded) : std::move(expanded));
    }
    // Taken after the loop, so piece names and arguments are already expanded in the caller's
    // scope. Without `use`, a `with` stays an ordinary member.
    const std::optional<StoredValue> pieces = own.Take("use");
    if (!pieces) {
        return own;
    }
    StoredValue merged = ExpandPieces(Flattened(*pieces), own.Take("with").value_or(StoredValue()));
    // The map's own members go on top, so they win over what the pieces bring.
    MergeOver(merged, own);
    return merged;
}

StoredValue Expander::ExpandPieces(const StoredValue& names, const StoredValue& arguments) {
    StoredValue merged(EKind::Map, names.Place());
    std::vector<std::string_view> parameters;
    for (const StoredValue& name : names.Items()) {
        // BindParameters fails on an unknown piece, so it has to come before the `at` below.
        const Names scope = BindParameters(name.Text(), name, arguments);
        const StoredValue& piece = mPieces.at(name.Text());
        if (const StoredValue* declared = piece.Find("params")) {
            std::ranges::transform(declared->Members(), std::back_inserter(parameters),
                                   [](const StoredValue::Member& member) { return std::string_view(member.Key); });
        }
        // A copy, since the piece itself must keep its `params` for the next use. The body sees
        // its parameters, but none of the caller's variables.
        StoredValue body = piece;
        body.Take("params");
        MergeOver(merged, Expand(body, scope));
    }
    // Checked against the parameters of all the pieces together, so an argument has to be known to
    // just one of them.
    arguments.CheckKeys(parameters);
    return merged;
}

Expander::Names Expander::BindParameters(const std::string& name, const StoredValue& blame,
                                         const StoredValue& arguments) {
    const auto piece = mPieces.find(name);
    if (piece == mPieces.end()) {
        blame.Fail("there is no piece '" + name + "'");
    }
    Names scope;
    if (const StoredValue* parameters = piece->second.Find("params")) {
        for (const auto& [parameter, fallback] : parameters->Members()) {
            const StoredValue* const argument = arguments.Find(parameter);
            if (argument == nullptr && fallback.IsText() && fallback.Text() == "required") {
                blame.Fail(fmt::format("the piece '{}' needs '{}'", name, parameter));
            }
            // An argument was expanded by the caller and is used as it is. A fallback can mention
            // the parameters bound before it.
            StoredValue value = argument != nullptr ? *argument : Expand(fallback, scope);
            scope[parameter] = std::move(value);
        }
    }
    return scope;
}

void Expander::AppendRounds(StoredValue& list, StoredValue item, const Names& scope) {
    // `repeat` works as a `for` whose variable is `i`. Ranges are expanded before there are
    // rounds, so one range cannot use another's variable.
    StoredValue ranges = Expand(item.Take("for").value_or(StoredValue()), scope);
    if (const auto count = item.Take("repeat")) {
        ranges.Set("i", Expand(*count, scope));
    }
    if (ranges.IsNothing()) {
        AppendIfWanted(list, std::move(item), scope);
        return;
    }
    // Starts with the outer scope as the one round and multiplies it by the values of each
    // variable. Two values for one and three for the next give six rounds, the later variable
    // changing fastest; an empty range leaves none.
    std::vector<Names> rounds{scope};
    for (const auto& [variable, range] : ranges.Members()) {
        for (const Names& outer : std::exchange(rounds, {})) {
            for (const StoredValue& value : Rounds(range)) {
                rounds.emplace_back(outer)[variable] = value;
            }
        }
    }
    for (size_t i = 0; i < rounds.size(); ++i) {
        // Unless `i` is given, it numbers the rounds across all variables, 0 to 5 for six of them,
        // and hides an outer `i`. Rounds that `if` or `unless` drops still use up their number.
        if (ranges.Find("i") == nullptr) {
            rounds[i]["i"] = StoredValue(std::to_string(i), item.Place());
        }
        AppendIfWanted(list, item, rounds[i]);
    }
}

void Expander::AppendIfWanted(StoredValue& list, StoredValue item, const Names& scope) {
    // Both are removed first, so they stay out of the result. An unwanted item is not expanded, so
    // its mentions are not looked up.
    const std::optional<StoredValue> wanted = item.Take("if");
    const std::optional<StoredValue> unwanted = item.Take("unless");
    if ((!wanted || IsYes(Expand(*wanted, scope))) && (!unwanted || !IsYes(Expand(*unwanted, scope)))) {
        list.Append(Expand(item, scope));
    }
}

StoredValue Expander::ExpandText(const StoredValue& text, const Names& scope) {
    std::string expanded;
    std::string_view rest = text.Text();
    for (size_t sign = rest.find('$'); sign != std::string_view::npos; sign = rest.find('$')) {
        // A text that is one mention and nothing else, such as "$tabs", gives the value itself,
        // which may be a list or map.
        const bool isAtStart = sign == 0 && rest.size() == text.Text().size();
        expanded += rest.substr(0, sign);
        rest.remove_prefix(sign + 1);
        StoredValue value = TakeMention(rest, text, scope);
        if (isAtStart && rest.empty()) {
            return value;
        }
        if (!value.IsText()) {
            text.Fail("in '" + text.Text() + "': only a single value can be part of a text");
        }
        expanded += value.Text();
    }
    return StoredValue(expanded += rest, text.Place());
}

StoredValue Expander::TakeMention(std::string_view& rest, const StoredValue& blame, const Names& scope) {
    if (rest.starts_with('$')) {
        rest.remove_prefix(1);
        return StoredValue("$", blame.Place());
    }
    if (!rest.starts_with('(')) {
        return TakeName(rest, blame, scope);
    }
    const size_t length = BracketLength(rest, blame);
    std::string_view inner = rest.substr(1, length - 2);
    rest.remove_prefix(length);
    // A lone name in brackets may stand for a list or map, and the brackets part it from what
    // follows: "$(size)px". Anything else is a formula, whose names must give numbers.
    if (NameLength(inner) == inner.size()) {
        return TakeName(inner, blame, scope);
    }
    const auto valueOf = [&](std::string_view name) { return TakeName(name, blame, scope).Number(); };
    return StoredValue(EvaluateFormula(inner, valueOf, blame.Place()), blame.Place());
}

StoredValue Expander::TakeName(std::string_view& rest, const StoredValue& blame, const Names& scope) {
    std::string_view chain = rest.substr(0, NameLength(rest));
    // Steps leave `rest` as they are used, so an unused part stays there as text. From the second
    // step on, the chain begins with a dot, hence the search from 1.
    const auto takeStep = [&] {
        const std::string_view step = chain.substr(0, chain.find('.', 1));
        chain.remove_prefix(step.size());
        rest.remove_prefix(step.size());
        return step;
    };
    StoredValue value = Lookup(takeStep(), blame, scope);
    // After a single value, a dot is just a dot: "$page.SetActive(true)".
    while (!chain.empty() && !value.IsText()) {
        // Copied before the assignment, because the member lies inside the value that is replaced.
        value = StoredValue(MemberOf(value, takeStep().substr(1), blame));
    }
    return value;
}

StoredValue Expander::Lookup(std::string_view name, const StoredValue& blame, const Names& scope) {
    if (const auto local = scope.find(name); local != scope.end()) {
        return local->second;
    }
    const auto constant = mConstants.find(name);
    if (constant == mConstants.end()) {
        blame.Fail(fmt::format("there is no constant or parameter '${}'", name));
    }
    // Expanded anew for each mention and with an empty scope: a constant can use other constants,
    // but no variables of the place that mentions it.
    return Expand(constant->second, {});
}

} // namespace Game
