/*
 * Gives small records a shared text form. The base walks the `Fields()` table of the record that
 * derives from it, so each size only declares its members and their keys. The casts down to
 * `Record` hold because each specialization passes itself to its base. Keys must start at 1 and
 * follow the order of the text, since a key above 1 is what writes or skips a separator.
 */
#pragma once

#include <string>
#include <tuple>

#include "battle/core/BattleFwd.h"
#include "serialization/json/FJson.h"

namespace Battle {

/// A record of one to four fixed-width values, written "4,2": the parameter of a target check.
template <class... T>
struct DataTemplate;

/// The text form that all sizes share.
template <class Record>
struct DataTemplateText {
    std::string Serialize() const {
        std::string text;
        Quarn::ForEachField<Record>([&](const auto& field) {
            text +=
                (field.Key > 1 ? "," : "") + Quarn::FJson::Serialize(static_cast<const Record*>(this)->*field.Member);
        });
        return text;
    }

    void Deserialize(FJsonDeserializer& reader) {
        Quarn::ForEachField<Record>([&]<class Line>(const Line& field) {
            if (field.Key > 1) {
                // Passes the separator before each value but the first: "4,2" is read as a word, a
                // skip and a word.
                reader.Skip();
            }
            // `Line::Value` is the type from the field's own entry, so members of different types
            // are each parsed as their own.
            static_cast<Record*>(this)->*field.Member =
                Quarn::FJson::Deserialize<typename Line::Value>(reader.NextWord());
        });
    }
};

template <class T1>
struct DataTemplate<T1> : DataTemplateText<DataTemplate<T1>> {
    T1 Value{};

    static constexpr auto Fields() { return std::tuple{Field{1, "Value", &DataTemplate::Value}.AsImage()}; }

    // Serializes the text of the value, where `Serialize` writes the value itself.
    std::string ToString() const { return Quarn::FJson::Serialize(Quarn::ToText(Value)); }
};

template <class T1, class T2>
struct DataTemplate<T1, T2> : DataTemplateText<DataTemplate<T1, T2>> {
    T1 Value1{};
    T2 Value2{};

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Value1", &DataTemplate::Value1}.AsImage(),
                          Field{2, "Value2", &DataTemplate::Value2}.AsImage()};
    }
};

template <class T1, class T2, class T3>
struct DataTemplate<T1, T2, T3> : DataTemplateText<DataTemplate<T1, T2, T3>> {
    T1 Value1{};
    T2 Value2{};
    T3 Value3{};

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Value1", &DataTemplate::Value1}.AsImage(),
                          Field{2, "Value2", &DataTemplate::Value2}.AsImage(),
                          Field{3, "Value3", &DataTemplate::Value3}.AsImage()};
    }
};

// The largest size. The primary template is only declared, so a record of five values does not
// compile.
template <class T1, class T2, class T3, class T4>
struct DataTemplate<T1, T2, T3, T4> : DataTemplateText<DataTemplate<T1, T2, T3, T4>> {
    T1 Value1{};
    T2 Value2{};
    T3 Value3{};
    T4 Value4{};

    static constexpr auto Fields() {
        return std::tuple{
            Field{1, "Value1", &DataTemplate::Value1}.AsImage(), Field{2, "Value2", &DataTemplate::Value2}.AsImage(),
            Field{3, "Value3", &DataTemplate::Value3}.AsImage(), Field{4, "Value4", &DataTemplate::Value4}.AsImage()};
    }
};

} // namespace Battle
