#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflection/AnyValue.h"
#include "serialization/json/FJsonDeserializer.h"
#include "serialization/json/FJsonSerializer.h"

namespace Quarn {

/// The text form of values: configuration cells, script texts and log lines. Any thread may use it.
///
/// A type gives itself a text form with `std::string Serialize() const` and `void Deserialize(FJsonDeserializer&)`.
/// Without them it is written as the fields of its table.
class FJson {
public:
    using WriteOptions = FJsonSerializer::OptionFields;
    using ReadOptions = FJsonDeserializer::OptionFields;
    using SerializePlugin = std::function<std::string(AnyView value)>;
    using DeserializePlugin = std::function<void(AnyRef value, FJsonDeserializer& reader)>;

    template <class T>
    static std::string Serialize(const T& value, WriteOptions options = {}) {
        return SerializeValue(AnyView::Of(value), options);
    }

    /// Blank text gives a fresh T. Without a T the value is an `int64_t`, a `double`, a string, a vector of `AnyValue`
    /// or a `SlimDictionary` from string to `AnyValue`.
    template <class T = AnyValue>
    static T Deserialize(std::string_view json, const ReadOptions& options = {}) {
        T value{};
        DeserializeValue({&TypeOf<T>(), &value}, json, options);
        return value;
    }

    /// Sets the fields that the text names, all of which must exist, and leaves the others.
    template <class T>
    static void DeserializeToTarget(std::string_view json, T& target) {
        FJsonDeserializer(json, {}).DeserializeToTarget(AnyRef::Of(target));
    }

    /// The same for types that are known only at run time. Reading replaces the target.
    static std::string SerializeValue(AnyView value, WriteOptions options = {});
    static void DeserializeValue(AnyRef target, std::string_view json, const ReadOptions& options = {});

    /// Makes the log write values as `Serialize` does with `DefaultLog`. A program calls it once, at start.
    static void RegisterToLog();

    /// Gives a text form to a type that is not ours to change; an empty plug-in takes it away. Not while other
    /// threads use JSON.
    static void SetSerializePlugin(const TypeInfo& type, SerializePlugin plugin);
    static void SetDeserializePlugin(const TypeInfo& type, DeserializePlugin plugin);
    static const SerializePlugin* FindSerializePlugin(const TypeInfo& type);
    static const DeserializePlugin* FindDeserializePlugin(const TypeInfo& type);
};

/// Lets the log take any type that has a field table.
template <HasFields T>
struct TextForm<T> {
    static std::string Of(const T& value) { return FJson::Serialize(value, FJson::WriteOptions::DefaultLog); }
};

} // namespace Quarn
