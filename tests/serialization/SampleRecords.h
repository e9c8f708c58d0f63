/*
 * Sample values that serialization tests can write, read back and compare. Each record lists its
 * members in a static Fields(), pairing a name, and for many a number, with a member pointer. Burn
 * puts its base's list in front of its own, and Everything holds the other records by value, by
 * pointer and in containers. RegisterTypes has to run before a script is looked up by its type
 * name; the Make functions supply filled values.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/collections/SlimDictionary.h"
#include "base/math/FVector2.h"
#include "base/math/FVector3.h"
#include "base/reflection/TypeAssistant.h"
#include "serialization/ScriptPack.h"

/// Records that between them have a field of every kind, for the tests and the fuzzers.
namespace Sample {

using Quarn::Field;

enum class EElement : uint8_t { None = 0, Fire = 1, Ice = 2 };

// The parameter has no name because its value is not used: its type alone picks this overload. An
// enumerator added to EElement must be added to this list too, or it has no name here.
constexpr Quarn::EnumTable NamesOf(EElement) {
    using enum EElement;
    return Quarn::FlagNames<None, Fire, Ice>();
}

/// Fixed-width, with three bytes of padding.
struct Bonus {
    // Takes offset 0 alone; Value is aligned to offset 4, so bytes 1 to 3 belong to no member.
    EElement Element = EElement::None;
    int32_t Value = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"Element", &Bonus::Element}, Field{"Value", &Bonus::Value}};
    }
};

struct Item {
    uint32_t Sid = 0;
    int32_t Count = 0;
    std::string Name;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Sid", &Item::Sid}, Field{2, "Count", &Item::Count}, Field{3, "Name", &Item::Name}};
    }
};

struct Script : Quarn::IDataSerializable {
    int32_t Power = 0;

    virtual int32_t Damage() const = 0;

    static constexpr auto Fields() { return std::tuple{Field{1, "Power", &Script::Power}}; }
};

struct Burn : Script {
    std::vector<int32_t> Ticks;
    std::vector<std::vector<uint32_t>> Waves;
    std::string Label;
    Quarn::ScriptPack Then;
    int32_t Scratch = 0;

    // Power 5 with two ticks gives 5 * 2 = 10; without ticks the damage is 0 whatever the power.
    int32_t Damage() const override { return Power * static_cast<int32_t>(Ticks.size()); }

    // The base's entry comes first and holds number 1, so Burn's own numbers begin at 2 and must
    // not repeat it. Scratch has no number, as it is not serialized.
    static constexpr auto Fields() {
        return std::tuple_cat(Script::Fields(),
                              std::tuple{Field{2, "Ticks", &Burn::Ticks}, Field{3, "Waves", &Burn::Waves},
                                         Field{4, "Label", &Burn::Label}, Field{5, "Then", &Burn::Then},
                                         Field{"Scratch", &Burn::Scratch}.NonSerialized()});
    }
};

struct Everything {
    int8_t Tiny = 0;
    uint16_t Short = 0;
    int64_t Long = 0;
    bool Flag = false;
    double Ratio = 0;
    EElement Element = EElement::None;
    Bonus Padded;
    Quarn::FVector2 Image;
    Quarn::FVector3 Nested;
    int32_t Forced = 0;
    std::vector<std::string> Names;
    std::vector<int32_t> Numbers;
    // Absent and empty are different values here: no vector at all, or a vector without elements.
    std::optional<std::vector<int32_t>> MaybeNumbers;
    std::vector<std::vector<Bonus>> Grid;
    std::vector<uint32_t> Log;
    Quarn::SlimDictionary<std::string, int32_t> Prefs;
    std::map<uint32_t, std::vector<std::string>> Tags;
    Item First;
    std::vector<Item> Items;
    std::vector<std::vector<std::shared_ptr<Item>>> Shelves;
    // A record can hold another of its own type only through a pointer or a container; null ends
    // the chain.
    std::unique_ptr<Everything> Next;
    // Points to the abstract base, so a reader has to learn the concrete type, such as Burn,
    // before it can create the object.
    std::unique_ptr<Script> Action;
    std::vector<std::unique_ptr<Script>> Actions;
    Quarn::AnyValue Object;
    Quarn::ScriptPackV2 Pack;

    static constexpr auto Fields() {
        using Self = Everything;
        // The numbers run from 1 to 24 in member order and then jump to 300, which is too large
        // for a single byte.
        return std::tuple{Field{1, "Tiny", &Self::Tiny},
                          Field{2, "Short", &Self::Short},
                          Field{3, "Long", &Self::Long},
                          Field{4, "Flag", &Self::Flag},
                          Field{5, "Ratio", &Self::Ratio},
                          Field{6, "Element", &Self::Element},
                          Field{7, "Padded", &Self::Padded},
                          Field{8, "Image", &Self::Image},
                          Field{9, "Nested", &Self::Nested}.AsRecord(),
                          Field{10, "Forced", &Self::Forced}.AsImage(),
                          Field{11, "Names", &Self::Names},
                          Field{12, "Numbers", &Self::Numbers},
                          Field{13, "MaybeNumbers", &Self::MaybeNumbers},
                          Field{14, "Grid", &Self::Grid},
                          Field{15, "Log", &Self::Log}.AsList(),
                          Field{16, "Prefs", &Self::Prefs},
                          Field{17, "Tags", &Self::Tags},
                          Field{18, "First", &Self::First},
                          Field{19, "Items", &Self::Items},
                          Field{20, "Shelves", &Self::Shelves},
                          Field{21, "Next", &Self::Next},
                          Field{22, "Action", &Self::Action},
                          Field{23, "Actions", &Self::Actions},
                          Field{24, "Object", &Self::Object},
                          Field{300, "Pack", &Self::Pack}};
    }
};

inline void RegisterTypes() {
    // Script is not in the list: it is abstract, so no object of it can be created.
    Quarn::TypeAssistant::Register<Item, Burn, Everything>();
}

inline Burn MakeBurn() {
    Burn burn;
    burn.Power = 5;
    burn.Ticks = {1, 2};
    return burn;
}

/// A value with something in every field.
inline Everything MakeEverything() {
    // Designated initializers must follow the order of the members. Several values sit at an edge:
    // 65535 is the largest uint16_t, Names holds an empty and a non-ASCII string, and Grid starts
    // with an empty row.
    Everything all{.Tiny = -3,
                   .Short = 65535,
                   .Long = -1,
                   .Flag = true,
                   .Ratio = 0.5,
                   .Element = EElement::Ice,
                   .Padded = {EElement::Fire, 7},
                   .Image = {1, 2},
                   .Nested = {3, 4, 5},
                   .Forced = 6,
                   .Names = {"a", "", "英雄"},
                   .Numbers = {-1, 300},
                   .MaybeNumbers = std::vector{9},
                   .Grid = {{}, {{EElement::Ice, 8}}},
                   .Log = {10},
                   .Prefs = {{"volume", 11}},
                   .Tags = {{12, {"b", "c"}}},
                   .First = {13, 14, "d"},
                   .Items = {{15}, {16}},
                   .Shelves = {{std::make_shared<Item>(Item{17})}}};
    all.Next = std::make_unique<Everything>();
    // The inner record keeps its other defaults, so its own Next is null and the nesting stops
    // after one level.
    all.Next->MaybeNumbers = {1};
    all.Action = std::make_unique<Burn>(MakeBurn());
    // Pushed rather than listed in braces, since a braced list copies its elements and a
    // unique_ptr cannot be copied.
    all.Actions.push_back(std::make_unique<Burn>(MakeBurn()));
    all.Object = Quarn::AnyValue::Of(std::vector<std::string>{"e"});
    all.Pack = Quarn::ScriptPackV2(MakeBurn());
    return all;
}

} // namespace Sample
