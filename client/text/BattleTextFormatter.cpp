/*
 * Turns templates into finished texts. `Format` scans a text, `ReadPlaceholder` cuts each
 * placeholder into words, `Resolve` picks the tables for its kind, and reflection finds the field
 * by name, whose value `FormatFieldValue` words by its type and param. The text of a row may be a
 * template again, so `Format` comes back to itself, and a shared depth counter ends a circle.
 * Finished texts are kept by template and defaults but not by language or table contents, so they
 * hold only until one of these changes and `Reset` has to be called.
 */
#include "client/text/BattleTextFormatter.h"

#include <algorithm>
#include <unordered_map>

#include "base/logging/FDebug.h"
#include "base/reflection/FieldOrPropertyInfo.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "base/text/NumberFormat.h"
#include "base/text/StringQuarnUtility.h"
#include "battle/bullets/BattleBulletConfig.h"
#include "battle/effects/BattleEffectData.h"
#include "battle/items/BattleItemData.h"
#include "battle/skills/BattleSkillData.h"
#include "client/text/WordPair.h"
#include "engine/Lang.h"
#include "protocol/tables/ViewCfg.h"
#include "serialization/configuration/Config.h"
#include "serialization/json/FJson.h"

namespace Game {
namespace {

using Battle::BattleNumber;
using Battle::BattleProperty;
using Battle::BattlePropNameValue;
using Quarn::AnyView;
using Quarn::Config;
using Quarn::ETypeKind;
using Quarn::FDebug;
using Quarn::FieldOrPropertyInfo;
using Quarn::Lang;
using Quarn::StringQuarnUtility;
using Quarn::SystemMethodExtensions;
using Formatter = BattleTextFormatter;

constexpr std::string_view OPENING = "$[";
// In front of a field name, as in "$[item.7.$x]", it leads to the field x of the row's script
// object instead of the row.
constexpr char SCRIPT_FIELD_MARK = '$';
// Shares are stored as whole ten-thousandths: 1250 is 12.5 percent.
constexpr int32_t TEN_THOUSANDTHS_PER_PERCENT = 100;

// What the formatter itself keeps between calls. It must not be reset while a `Format` is running:
// the depth would start anew at 0, and the guards still alive would then take it below.
struct State {
    /// By template, default kind and default sid.
    std::unordered_map<std::string, std::string> Cached;
    int Depth = 0;
};

State state;

/// Counts one level of quoting for as long as it lives.
class Nesting {
public:
    explicit Nesting(std::string_view text) {
        // Checked before counting, because a constructor that throws gets no destructor call to
        // take the level back. The outermost text enters at depth 0 and the sixteenth at 15; the
        // seventeenth finds 16 and fails.
        FDebug::Assert(state.Depth < Formatter::MAX_DEPTH, "placeholders nest too deeply: \n{0}", text);
        ++state.Depth;
    }
    // A copy would take back a level that it never added.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    ~Nesting() { --state.Depth; }
};

// A template as `Format` received it. Both views point into the caller's strings, so it must not
// outlive that call.
struct Template {
    std::string_view Text;
    std::string_view DefaultKind;
    uint32_t DefaultSid = 0;
};

// The words of one placeholder, as views into the template. `Param` is empty when it was left out.
struct Placeholder {
    std::string_view Kind;
    uint32_t Sid = 0;
    std::string_view Field;
    std::string_view Param;
    /// Of the whole placeholder in the template.
    size_t Length = 0;

    bool NamesScriptField() const { return Field.starts_with(SCRIPT_FIELD_MARK); }
};

/// Takes a word and the point behind it off the front.
std::string_view ReadWord(std::string_view& words) {
    // Without a point `find` gives `npos`, and the rest is the word.
    const std::string_view word = words.substr(0, words.find('.'));
    // The last word has no point behind it, and removing one character more than there are is
    // undefined, hence the `min`. "name.0" gives "name", then "0", then empty words.
    words.remove_prefix(std::min(word.size() + 1, words.size()));
    return word;
}

/// The placeholder that `text` starts with, unless there is none or it is incomplete.
std::optional<Placeholder> ReadPlaceholder(std::string_view text, const Template& source) {
    const size_t end = text.starts_with(OPENING) ? text.find(']') : std::string_view::npos;
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view words = text.substr(OPENING.size(), end - OPENING.size());
    // Kind, sid and field need two points between them, even when the first two are empty.
    // "$[skill.3]" has one and stays plain text.
    const bool reachesField = std::ranges::count(words, '.') >= 2;
    // A second opening means that the first was never closed. In "$[a $[skill.3.name]" the outer
    // one is refused, `Format` copies its characters, and the scan then reaches the inner one.
    if (!reachesField || words.find(OPENING) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view kind = ReadWord(words);
    const std::string_view sid = ReadWord(words);
    // Braces evaluate their initializers from left to right, so the field is read before the
    // param. "$[..name]" with the defaults "skill" and 3 becomes skill, 3, name with a length of
    // 9, brackets included. A fifth word is dropped.
    return Placeholder{.Kind = kind.empty() ? source.DefaultKind : kind,
                       .Sid = sid.empty() ? source.DefaultSid : SystemMethodExtensions::ToUInt(sid),
                       .Field = ReadWord(words),
                       .Param = ReadWord(words),
                       .Length = end + 1};
}

FieldOrPropertyInfo FindField(const Quarn::TypeInfo& type, std::string_view name) {
    return {type, name, {.IgnoreCase = true}};
}

std::string ScriptFieldText(const Quarn::IDataSerializable* script, const Placeholder& placeholder,
                            const Template& source) {
    // A missing script and an unknown name both end in an empty field, and so in the one assertion
    // below.
    const AnyView object = script != nullptr ? AnyView::Of(*script) : AnyView();
    const auto field = object ? FindField(*object.Type, placeholder.Field.substr(1)) : FieldOrPropertyInfo();
    FDebug::Assert(field.IsField(), "not found script field: {0} \n{1}", placeholder.Field, source.Text);
    return Formatter::FormatFieldValue(field.View(object), placeholder.Param);
}

/// From the first of the tables that has the field; empty when none has.
template <class Row, class... Others>
std::string RowFieldText(const Placeholder& placeholder) {
    // Only a row type without the field sends the search on. A field that is there but empty
    // counts as found.
    auto text = Formatter::GetConfigFieldText<Row>(placeholder.Field, placeholder.Sid, placeholder.Param);
    if constexpr (sizeof...(Others) > 0) {
        return text ? *text : RowFieldText<Others...>(placeholder);
    } else {
        return text.value_or("");
    }
}

std::string ResolveEffect(const Placeholder& placeholder, const Template& source) {
    if (placeholder.NamesScriptField()) {
        // Made for this one reading and held by `script` until the text is finished, whereas an
        // item's action is read where it lies in the table.
        const auto script = Config<Battle::BattleEffectData>::Get(placeholder.Sid).Script.New();
        return ScriptFieldText(script.get(), placeholder, source);
    }
    const std::string text = RowFieldText<Battle::BattleEffectData, EffectViewCfg>(placeholder);
    // The effect becomes the default for its own text. When skill 3 quotes effect 12, a sid left
    // out inside the effect's text means 12.
    return Formatter::Format(text, "effect", placeholder.Sid);
}

std::string Resolve(const Placeholder& placeholder, const Template& source) {
    if (placeholder.Kind == "effect") {
        return ResolveEffect(placeholder, source);
    }
    if (placeholder.Kind == "item" && placeholder.NamesScriptField()) {
        return ScriptFieldText(Config<Battle::BattleItemData>::Get(placeholder.Sid).Action.get(), placeholder, source);
    }
    std::optional<std::string> text;
    if (placeholder.Kind == "skill") {
        text = RowFieldText<Battle::BattleSkillData, SkillViewCfg>(placeholder);
    } else if (placeholder.Kind == "bullet") {
        text = RowFieldText<Battle::BattleBulletData>(placeholder);
    } else if (placeholder.Kind == "item") {
        text = RowFieldText<Battle::BattleItemData>(placeholder);
    }
    // Missing only for an unknown kind, since a field that no table has came back as an empty
    // text.
    FDebug::NotNull(text, "not found field: {0}.{1} \n{2}", placeholder.Sid, placeholder.Field, source.Text);
    // Unlike an effect, the quoted text keeps the defaults of the template around it: a bullet
    // quoted by skill 3 still fills a missing sid with 3.
    return Formatter::Format(*text, source.DefaultKind, source.DefaultSid);
}

std::string PropertyText(BattleProperty::EName name) {
    // The constant's name is the key of its text, so renaming a constant also needs a change in
    // the language file.
    return Lang::Get(Quarn::EnumToString(name));
}

std::string PercentText(int32_t tenThousandths) {
    // Integer division drops the fraction: 1250 gives "12%".
    return std::to_string(tenThousandths / TEN_THOUSANDTHS_PER_PERCENT) + "%";
}

std::string PropertyMaskText(uint32_t mask) {
    std::string text;
    for (uint32_t bit = 0; bit < BattleProperty::PropertiesCount; ++bit) {
        // Bit 0 stands for the property with the value 1, so mask 5 names the properties 1 and 3,
        // each with a blank behind it.
        if ((mask >> bit & 1) != 0) {
            text += PropertyText(static_cast<BattleProperty::EName>(bit + 1)) + " ";
        }
    }
    return text;
}

std::string SelectorText(const Battle::BattleSelectorData& selector, std::string_view param) {
    if (param == "0") {
        return std::to_string(selector.Count);
    }
    if (param == "1") {
        return std::to_string(selector.Distance);
    }
    return "unknown selector param: " + std::string(param);
}

std::string PropertyAmountText(const BattlePropNameValue& amount, std::string_view param) {
    if (param == "0") {
        return PropertyText(amount.Name);
    }
    if (param == "1") {
        return std::to_string(amount.Value);
    }
    // The param can force a percentage; otherwise the property decides by its bit in the mask.
    // 1500 then reads "15%", and for other properties "1500".
    const bool isPercent =
        param == "%" || Battle::HasFlag(BattleProperty::TenThousandPointProps, BattleProperty::NameToMask(amount.Name));
    return WordPair(isPercent ? PercentText(amount.Value) : std::to_string(amount.Value), PropertyText(amount.Name));
}

/// Where blanks stand between words, one does not set an element off: such a language has the text "ListComma".
std::string ListText(AnyView list, std::string_view param) {
    const std::string gap = (Lang::IsContains("ListComma") ? Lang::Get("ListComma") : "") + " ";
    std::string text;
    Quarn::ForEachElement(list, [&](AnyView element) {
        // The gap depends on the text so far, so empty elements at the front leave none. With ","
        // as "ListComma", a and b give "a, b" and a closing blank.
        text += (text.empty() ? "" : gap) + Formatter::FormatFieldValue(element, param);
    });
    return text.empty() ? text : text + " ";
}

/// "10%/20%/30%". Nothing for a value that does not go by star.
std::optional<std::string> StarValuesText(AnyView values, std::string_view param) {
    const FieldOrPropertyInfo first(*values.Type, "Value");
    const FieldOrPropertyInfo others(*values.Type, "LevelValues");
    // Recognized by its two field names and not by its type, so whatever has both is treated as
    // going by star.
    if (!first.IsField() || !others.IsField()) {
        return std::nullopt;
    }
    // Each value goes through the same param on its own: the integers 1000, 2000 and 3000 with "%"
    // become the three parts of the example above.
    std::string text = Formatter::FormatFieldValue(first.View(values), param);
    Quarn::ForEachElement(others.View(values),
                          [&](AnyView value) { text += "/" + Formatter::FormatFieldValue(value, param); });
    return text;
}

/// A `TypeError` for what is no number.
int32_t ToInteger(AnyView value) {
    // Integers and enums are read directly and stay exact. Anything else goes through its text and
    // a float, which holds whole numbers without gaps only up to 16777216, and is then rounded.
    if (value.Type->IsInteger() || value.Type->Kind == ETypeKind::Enum) {
        return static_cast<int32_t>(Quarn::LoadInteger(*value.Type, value.Address));
    }
    const auto number = SystemMethodExtensions::TryParse<float>(SystemMethodExtensions::ValueText(value));
    if (!number) {
        Quarn::ThrowInvalidCast(value.Type, Quarn::TypeOf<int32_t>());
    }
    return Quarn::RoundToInt(*number);
}

/// For the params that read a value as a number.
std::string NumberText(AnyView value, std::string_view param) {
    // Comes first because such a value is a struct and no number; its parts return here one by
    // one.
    if (auto byStar = StarValuesText(value, param)) {
        return *byStar;
    }
    if (param == "%") {
        // A `BattleNumber` is a fraction and an integer counts ten-thousandths, so 0.25 and 2500
        // both mean 25 percent.
        const auto* const fraction = value.As<BattleNumber>();
        return fraction != nullptr ? (*fraction * 100).ToString() + "%" : PercentText(ToInteger(value));
    }
    if (param == "prop") {
        // A string is itself the key of the text, while a number is the value of a property's
        // constant.
        const auto* const key = value.As<std::string>();
        return key != nullptr ? Lang::Get(*key) : PropertyText(static_cast<BattleProperty::EName>(ToInteger(value)));
    }
    // Only "propm" is left, as the caller lets no more than three params through.
    return PropertyMaskText(static_cast<uint32_t>(ToInteger(value)));
}

void AppendShare(std::string& text, const BattlePropNameValue& share, bool isAfterAnother) {
    if (share.IsValid()) {
        // Divided as a float, so that 1250 keeps its half as 12.5, which `PercentText` would drop.
        const float percent = static_cast<float>(share.Value) / TEN_THOUSANDTHS_PER_PERCENT;
        text +=
            (isAfterAnother ? "+" : "") + WordPair(PropertyText(share.Name), Quarn::FormatNumber(percent, "") + "%");
    }
}

void AppendEffects(std::string& text, std::string_view titleKey, std::span<const Battle::BattleSidCount> effects) {
    if (effects.empty()) {
        return;
    }
    text += Lang::Get(titleKey) + "\n";
    for (const Battle::BattleSidCount& effect : effects) {
        const EffectViewCfg& view = Config<EffectViewCfg>::Get(effect.Sid);
        // The description is a template too, filled from the effect's own row. This leads back
        // into `Format`, whose depth limit also ends a circle that runs through hits.
        text +=
            " " + view.Name + " <size=20>" + Formatter::Format(view.Description, "effect", effect.Sid) + "</size>\n";
    }
}

} // namespace

std::string BattleTextFormatter::Format(std::string_view text, std::string_view defaultKind, uint32_t defaultSid) {
    // Plain text leaves early without a cache entry or a level of depth, so it can still be quoted
    // at the limit.
    if (text.find(OPENING) == std::string_view::npos) {
        return std::string(text);
    }
    const std::string key = std::string(text).append(defaultKind).append(std::to_string(defaultSid));
    // Looked up before a level is counted, so a finished text is available at any depth.
    if (const auto cached = state.Cached.find(key); cached != state.Cached.end()) {
        return cached->second;
    }

    const Nesting nesting(text);
    // Taken before the loop eats `text` away from the front, so that an error can still show the
    // whole template.
    const Template source{text, defaultKind, defaultSid};
    std::string result = StringQuarnUtility::GetStrBuf();
    bool isReplaced = false;
    while (!text.empty()) {
        if (const auto placeholder = ReadPlaceholder(text, source)) {
            result += Resolve(*placeholder, source);
            text.remove_prefix(placeholder->Length);
            isReplaced = true;
        } else {
            // Also the way of a "$[" that is no complete placeholder. Copying byte by byte leaves
            // characters of several bytes whole.
            result += text.front();
            text.remove_prefix(1);
        }
    }
    std::string finished = StringQuarnUtility::ReleaseStrBufAndResult(std::move(result));
    // A text that only looks like a template is not worth keeping.
    if (isReplaced) {
        // Stored by key and not through the iterator of the lookup above, since inner calls may
        // have added entries and moved the table.
        state.Cached[key] = finished;
    }
    return finished;
}

std::string BattleTextFormatter::FormatFieldValue(AnyView value, std::string_view param) {
    const AnyView content = Quarn::Unwrap(value);
    if (content) {
        // Lists come before the params are looked at, so "%" applies to each element and not to
        // the list.
        if (content.Type->Kind == ETypeKind::Array) {
            return ListText(content, param);
        }
        if (const auto* const hit = content.As<Battle::BattleHitData>()) {
            return FormatBattleHitData(*hit);
        }
        if (const auto* const selector = content.As<Battle::BattleSelectorData>()) {
            return SelectorText(*selector, param);
        }
        if (const auto* const amount = content.As<BattlePropNameValue>()) {
            return PropertyAmountText(*amount, param);
        }
        // Other params do not matter to a plain value, which is then written as JSON.
        if (param == "%" || param == "prop" || param == "propm") {
            return NumberText(content, param);
        }
    }
    // Takes the value as it came and not the unwrapped one, which may be empty here.
    return Quarn::FJson::SerializeValue(value, Quarn::FJson::WriteOptions::DefaultLog);
}

std::string BattleTextFormatter::FormatBattleHitData(const Battle::BattleHitData& hit) {
    std::string text = StringQuarnUtility::GetStrBuf();
    if (hit.FixedDamageValue != 0) {
        text += std::to_string(hit.FixedDamageValue);
    }
    // The plus stands only between two parts that are there: a fixed damage of 50 and a valid
    // first share give "50+" and the share.
    AppendShare(text, hit.DamageValueAddition1, hit.FixedDamageValue != 0);
    AppendShare(text, hit.DamageValueAddition2, hit.DamageValueAddition1.IsValid());
    if (hit.DamageType != Battle::EBattleDamageType::None) {
        text += Lang::GetConcat("Of", "DamageType" + Quarn::EnumToString(hit.DamageType));
    }
    text += '\n';
    AppendEffects(text, "SelfAddEffect", hit.AttackerAddEffect);
    AppendEffects(text, "TargetAddEffect", hit.TargetAddEffect);
    return StringQuarnUtility::ReleaseStrBufAndResult(std::move(text));
}

size_t BattleTextFormatter::CachedCount() {
    return state.Cached.size();
}

void BattleTextFormatter::Reset() {
    state = {};
}

std::optional<std::string> BattleTextFormatter::GetRowFieldText(const Quarn::TypeInfo& type, std::string_view field,
                                                                uint32_t sid, std::string_view param) {
    const FieldOrPropertyInfo member = FindField(type, field);
    if (!member.IsField()) {
        // Sends `RowFieldText` on to its next table. The sid has not been looked up yet, so a
        // table without the field needs no such row.
        return std::nullopt;
    }
    // Bullets have no table of their own: their data is a part of a row.
    const bool isBullet = &type == &Quarn::TypeOf<Battle::BattleBulletData>();
    // For a bullet, the sid is that of the row around its data.
    const AnyView row = isBullet ? AnyView::Of(Config<Battle::BattleBulletConfig>::Get(sid).Bullet)
                                 : AnyView{&type, Quarn::ConfigTable::Of(type).Get(sid)};
    return FormatFieldValue(member.View(row), param);
}

} // namespace Game
