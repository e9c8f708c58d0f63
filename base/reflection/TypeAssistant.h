#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/reflection/AnyValue.h"

namespace Quarn {

/// A set of named types that can be given to the registry, and taken away again, as a whole.
class TypeLibrary {
public:
    struct Entry {
        std::string Name;
        const TypeInfo* Type;
    };

    /// An empty name stands for the C++ name with dots. Adding the same type and name again changes nothing.
    void Add(const TypeInfo& type, std::string_view name = {});

    const TypeInfo* Find(std::string_view name, bool ignoreCase) const;
    const std::string* FindName(const TypeInfo& type) const;
    std::span<const Entry> Entries() const { return mEntries; }

private:
    std::vector<Entry> mEntries;
};

namespace Detail {

struct Constructor {
    const TypeInfo* Type;
    std::vector<const TypeInfo*> Parameters;
    AnyValue (*Call)(std::span<const AnyValue> args);
};

} // namespace Detail

/// Turns the type names of data files into types and back, and creates instances. Any thread may use it.
///
/// Names are dotted ("Battle.AddPropEffect"); "int[]" is an array and "dict[string,int]" a map. Each layer registers
/// its types in one function, which may run more than once.
class TypeAssistant {
public:
    /// Registers types under their C++ names with dots: `Battle::AddPropEffect` as "Battle.AddPropEffect".
    template <class... Types>
    static void Register() {
        (Register(TypeOf<Types>()), ...);
    }

    template <class T>
    static void Register(std::string_view name) {
        Register(TypeOf<T>(), name);
    }

    static void Register(const TypeInfo& type, std::string_view name = {});

    /// Lets `New` make a T from arguments of exactly these types. The default constructor needs no registering.
    template <class T, class... Args>
    static void RegisterConstructor() {
        const auto call = [](std::span<const AnyValue> args) {
            return Construct<T, Args...>(args, std::index_sequence_for<Args...>());
        };
        AddConstructor({&TypeOf<T>(), {&TypeOf<Args>()...}, call});
    }

    /// Libraries are searched in the order of adding, after this layer's own value types and the types given to
    /// `Register`. They must stay alive and unchanged until they are removed.
    static void AddAssemblies(std::span<const TypeLibrary* const> libraries);
    static void RemoveAssembly(const TypeLibrary& library);

    /// Forgets every library, every constructor and every name but the aliases of the built-in types.
    static void Clear();

    /// Lets a further name find the type, ahead of every library. The type is still stored under its own name.
    static void RegisterCustomFinderType(std::string_view name, const TypeInfo& type);
    static void UnregisterCustomFinderType(std::string_view name);

    template <class T>
    static void RegisterCustomFinderType(std::string_view name = {}) {
        RegisterCustomFinderType(name.empty() ? TypeOf<T>().FullName() : std::string(name), TypeOf<T>());
    }

    /// Null for an unknown name, or with `isThrowOnError` a `TypeError` whose text is the name.
    static const TypeInfo* GetType(std::string_view name, bool ignoreCase = false, bool isThrowOnError = false);

    /// The name under which data files store the type.
    static std::string GetTypeName(const TypeInfo& type);

    /// Throws a `TypeError` when the type has no constructor for these arguments.
    static AnyValue New(const TypeInfo& type, std::span<const AnyValue> args = {});

    /// Nothing where `GetType` gives null.
    static AnyValue New(std::string_view name, bool ignoreCase = false, bool isThrowOnError = false,
                        std::span<const AnyValue> args = {});

    template <class T>
    static std::unique_ptr<T> New() {
        return std::make_unique<T>();
    }

    /// A new instance of a `Reflected` class, as its base T. Throws a `TypeError` when it is no T.
    template <std::derived_from<Reflected> T>
    static std::unique_ptr<T> New(const TypeInfo& type) {
        std::unique_ptr<Reflected> object = NewReflected(type);
        if (dynamic_cast<T*>(object.get()) == nullptr) {
            ThrowInvalidCast(&type, TypeOf<T>());
        }
        return std::unique_ptr<T>(dynamic_cast<T*>(object.release()));
    }

    /// Puts a new instance of `type` into a pointer, an optional or an `AnyValue`, and answers that instance.
    static AnyRef NewInto(AnyRef holder, const TypeInfo& type);

private:
    template <class T, class... Args, size_t... INDEX>
    static AnyValue Construct(std::span<const AnyValue> args, std::index_sequence<INDEX...>) {
        return AnyValue::Make<T>(args[INDEX].template Get<Args>()...);
    }

    static void AddConstructor(Detail::Constructor constructor);
    static std::unique_ptr<Reflected> NewReflected(const TypeInfo& type);
};

} // namespace Quarn
