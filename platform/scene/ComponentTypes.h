#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/Actions.h"
#include "platform/scene/Component.h"
#include "platform/storage/Storage.h"

namespace Platform {

/// A method that stored data can call by name.
struct MethodType {
    std::string_view Name;
    void (*Run)(Object& target, const StoredValue& argument);
    /// Fails when `Run` could not take the argument.
    void (*Check)(const StoredValue& argument);

    template <class T, auto MEMBER>
    static MethodType Of(std::string_view name) {
        return Describe<T, MEMBER>(name, MEMBER);
    }

    static const MethodType* Find(std::span<const MethodType> methods, std::string_view name);
    static void CheckNoArgument(const StoredValue& argument);

private:
    template <class T, auto MEMBER, class Result, class Class>
    static MethodType Describe(std::string_view name, Result (Class::*)()) {
        return {name, [](Object& target, const StoredValue&) { (static_cast<T&>(target).*MEMBER)(); },
                &CheckNoArgument};
    }

    template <class T, auto MEMBER, class Result, class Class, class Parameter>
    static MethodType Describe(std::string_view name, Result (Class::*)(Parameter)) {
        using Argument = std::remove_cvref_t<Parameter>;
        return {
            name,
            [](Object& target, const StoredValue& text) { (static_cast<T&>(target).*MEMBER)(Read<Argument>(text)); },
            [](const StoredValue& text) { Read<Argument>(text); }};
    }
};

/// What templates and cloning need to know of a class of components.
struct ComponentType {
    std::string Name;
    std::unique_ptr<Component> (*Create)();
    void (*Load)(Component& component, const StoredValue& fields, LoadContext& context);
    void (*Copy)(Component& copy, const Component& original, const CloneMap& copies);
    std::vector<MethodType> Methods;
};

/// The classes of components that sources can name and that can be cloned. Each layer registers its own in one
/// function, before any template is loaded.
class ComponentTypes {
public:
    /// Sources name the class as the code does, without its namespace. Registering it again is harmless.
    template <std::derived_from<Component> T>
    static void Register() {
        Add(typeid(T), {SimpleTypeName(typeid(T)), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                        [](Component& component, const StoredValue& fields, LoadContext& context) {
                            LoadFields(static_cast<T&>(component), fields, context);
                        },
                        [](Component& copy, const Component& original, const CloneMap& copies) {
                            CopyFields(static_cast<T&>(copy), static_cast<const T&>(original), copies);
                        },
                        DescribeMethods<T>(std::make_index_sequence<std::tuple_size_v<decltype(T::Methods())>>())});
    }

    template <class First, class Second, class... Rest>
    static void Register() {
        Register<First>();
        Register<Second, Rest...>();
    }

    static const ComponentType* Find(std::string_view name);
    /// Throws a `TypeError` for a class that was not registered.
    static const ComponentType& Of(const Component& component);

private:
    template <class T, size_t... INDICES>
    static std::vector<MethodType> DescribeMethods(std::index_sequence<INDICES...>) {
        return {MethodType::Of<T, std::get<INDICES>(T::Methods()).Member>(std::get<INDICES>(T::Methods()).Name)...};
    }

    static void Add(const std::type_info& id, ComponentType type);
};

} // namespace Platform
