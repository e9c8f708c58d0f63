/*
 * Turns values into text and back by passing them to a serializer or deserializer made for that
 * one call, and keeps two process-wide tables of plug-ins, one for writing and one for reading,
 * that are asked by type. The tables start out with the two vector types, whose text is their
 * components joined by commas. They change in place without a lock, so plug-ins belong in start-up
 * code.
 */
#include "serialization/json/FJson.h"

#include <unordered_map>

#include "base/logging/FDebug.h"
#include "base/math/FVector2.h"
#include "base/math/FVector3.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "base/text/NumberFormat.h"
#include "base/text/StringQuarnUtility.h"

namespace Quarn {
namespace {

/// The closing brackets let a vector be the last thing in an array or an object.
constexpr std::string_view COMPONENT_BREAKS = ",/]}";

std::string WriteVector(AnyView vector) {
    std::string text;
    // Each listed member is read as a float, so this and `ReadVector` fit only types made of
    // floats.
    for (const MemberInfo& component : vector.Type->Members()) {
        text += text.empty() ? "" : ",";
        text += FormatNumber(*static_cast<const float*>(component.In(vector.Address)), "0.####");
    }
    return text;
}

// The break character behind the last component stays unread. So `[1,2,3,4]` read as a list of
// `FVector2` gives (1,2) and (3,4): the comma behind the 2 is left for `ParseArray`, which takes
// it as an item separator.
void ReadVector(AnyRef vector, FJsonDeserializer& reader) {
    const std::span<const MemberInfo> components = vector.Type->Members();
    for (const MemberInfo& component : components) {
        if (&component != &components.front()) {
            reader.Skip();
        }
        const std::string word = reader.NextWord(COMPONENT_BREAKS);
        *static_cast<float*>(component.In(vector.Address)) = SystemMethodExtensions::ToFloat(word);
    }
}

/// The vectors are the base library's, which knows nothing of JSON, so their text form is plugged in from here.
template <class Plugin>
class PluginTable {
public:
    explicit PluginTable(const Plugin& vectorPlugin)
        : mPlugins{{&TypeOf<FVector2>(), vectorPlugin}, {&TypeOf<FVector3>(), vectorPlugin}} {}

    void Set(const TypeInfo& type, Plugin plugin) { mPlugins[&type] = std::move(plugin); }

    // An empty function counts as absent, so an empty plug-in also switches off the built-in
    // vector form. Later insertions leave the pointer valid, but a `Set` for the same type
    // replaces the function behind it.
    const Plugin* Find(const TypeInfo& type) const {
        const auto found = mPlugins.find(&type);
        return found != mPlugins.end() && found->second ? &found->second : nullptr;
    }

private:
    std::unordered_map<const TypeInfo*, Plugin> mPlugins;
};

PluginTable<FJson::SerializePlugin>& SerializePlugins() {
    static PluginTable<FJson::SerializePlugin> plugins(&WriteVector);
    return plugins;
}

PluginTable<FJson::DeserializePlugin>& DeserializePlugins() {
    static PluginTable<FJson::DeserializePlugin> plugins(&ReadVector);
    return plugins;
}

} // namespace

std::string FJson::SerializeValue(AnyView value, WriteOptions options) {
    return FJsonSerializer(options).Serialize(value);
}

void FJson::DeserializeValue(AnyRef target, std::string_view json, const ReadOptions& options) {
    // Blank text must not reach the reader: `ParseArray` would append one default item to a list
    // before it noticed the end.
    if (StringQuarnUtility::IsBlank(json)) {
        ResetValue(target);
    } else {
        FJsonDeserializer(json, options).Deserialize(target);
    }
}

void FJson::RegisterToLog() {
    FDebug::SetValueWriter([](AnyView value) { return SerializeValue(value, WriteOptions::DefaultLog); });
}

void FJson::SetSerializePlugin(const TypeInfo& type, SerializePlugin plugin) {
    SerializePlugins().Set(type, std::move(plugin));
}

void FJson::SetDeserializePlugin(const TypeInfo& type, DeserializePlugin plugin) {
    DeserializePlugins().Set(type, std::move(plugin));
}

const FJson::SerializePlugin* FJson::FindSerializePlugin(const TypeInfo& type) {
    return SerializePlugins().Find(type);
}

const FJson::DeserializePlugin* FJson::FindDeserializePlugin(const TypeInfo& type) {
    return DeserializePlugins().Find(type);
}

} // namespace Quarn
