/*
 * Keeps one description for each registered component class, to be found by C++ type or by name.
 * `Add` fills both maps and refuses a name that another class holds; `Find` and `Of` read the same
 * entries.
 */
#include "platform/scene/ComponentTypes.h"

#include <algorithm>
#include <map>
#include <typeindex>

namespace Platform {

namespace {

struct Registry {
    std::map<std::type_index, ComponentType> ByClass;
    // Keys and pointers refer into the entries of `ByClass`, which a `std::map` keeps in place;
    // erasing one there would leave them dangling.
    std::map<std::string_view, const ComponentType*> ByName;
};

Registry registry;

} // namespace

const MethodType* MethodType::Find(std::span<const MethodType> methods, std::string_view name) {
    const auto place = std::ranges::find(methods, name, &MethodType::Name);
    return place == methods.end() ? nullptr : &*place;
}

void MethodType::CheckNoArgument(const StoredValue& argument) {
    if (!argument.Text().empty()) {
        argument.Fail("this method takes no argument");
    }
}

const ComponentType* ComponentTypes::Find(std::string_view name) {
    const auto place = registry.ByName.find(name);
    return place == registry.ByName.end() ? nullptr : place->second;
}

const ComponentType& ComponentTypes::Of(const Component& component) {
    // `typeid` of a reference gives the object's actual class, not `Component`.
    const auto place = registry.ByClass.find(typeid(component));
    if (place == registry.ByClass.end()) {
        throw Quarn::TypeError("unregistered component " + SimpleTypeName(typeid(component)));
    }
    return place->second;
}

void ComponentTypes::Add(const std::type_info& id, ComponentType type) {
    // Comes before the name check, or a class registered twice would clash with itself.
    if (registry.ByClass.contains(id)) {
        return;
    }
    if (Find(type.Name) != nullptr) {
        throw Quarn::TypeError("two components are named " + type.Name);
    }
    const ComponentType& added = registry.ByClass.emplace(id, std::move(type)).first->second;
    registry.ByName.emplace(added.Name, &added);
}

} // namespace Platform
