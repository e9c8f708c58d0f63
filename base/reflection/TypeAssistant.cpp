#include "base/reflection/TypeAssistant.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "base/Errors.h"
#include "base/FVersion.h"
#include "base/collections/SlimDictionary.h"
#include "base/math/FVector2.h"
#include "base/math/FVector3.h"
#include "base/text/DemangledName.h"
#include "base/text/IgnoreCase.h"
#include "base/text/ReplaceAll.h"
#include "base/text/Trim.h"

namespace Quarn {
namespace {

constexpr int MAX_NAME_NESTING = 16;
constexpr std::string_view ARRAY_SUFFIX = "[]";

struct BuiltInType {
    const TypeInfo* Type;
    const TypeInfo* ArrayType;
    std::string_view Alias;
    std::string_view FullName;
    bool IsStoredByAlias;
};

template <class T>
constexpr BuiltInType BuiltIn(std::string_view alias, std::string_view fullName, bool isStoredByAlias = true) {
    return {&Detail::TYPE_INFO<T>, &Detail::TYPE_INFO<std::vector<T>>, alias, fullName, isStoredByAlias};
}

constexpr BuiltInType BUILT_IN_TYPES[] = {
    BuiltIn<const TypeInfo*>("type", "System.Type"),
    BuiltIn<AnyValue>("object", "System.Object", false),
    BuiltIn<std::string>("string", "System.String"),
    {&Detail::TYPE_INFO<bool>, nullptr, "bool", "System.Boolean", false},
    {&Detail::TYPE_INFO<bool>, nullptr, "boolean", "System.Boolean", false},
    BuiltIn<uint8_t>("byte", "System.Byte"),
    BuiltIn<int8_t>("sbyte", "System.SByte"),
    BuiltIn<int16_t>("short", "System.Int16"),
    BuiltIn<uint16_t>("ushort", "System.UInt16"),
    BuiltIn<int32_t>("int", "System.Int32"),
    BuiltIn<uint32_t>("uint", "System.UInt32", false),
    BuiltIn<int64_t>("long", "System.Int64"),
    BuiltIn<uint64_t>("ulong", "System.UInt64"),
    BuiltIn<float>("float", "System.Single"),
    BuiltIn<double>("double", "System.Double"),
    BuiltIn<char16_t>("char", "System.Char"),
};

const BuiltInType* FindBuiltIn(const TypeInfo& type) {
    const auto* found = std::ranges::find(BUILT_IN_TYPES, &type, &BuiltInType::Type);
    return found != std::end(BUILT_IN_TYPES) ? found : nullptr;
}

bool IsListAlias(std::string_view name) {
    return name == "list" || name == "System.Collections.Generic.List`1";
}

bool IsMapAlias(std::string_view name) {
    return name == "dict" || name == "System.Collections.Generic.Dictionary`2";
}

const TypeInfo* FindAlias(std::string_view name) {
    for (const BuiltInType& builtIn : BUILT_IN_TYPES) {
        if (name == builtIn.Alias || name == builtIn.FullName) {
            return builtIn.Type;
        }
    }
    if (IsListAlias(name)) {
        return &TypeOf<std::vector<AnyValue>>();
    }
    return IsMapAlias(name) ? &TypeOf<SlimDictionary<std::string, AnyValue>>() : nullptr;
}

std::string ArrayName(const TypeInfo& element) {
    return TypeAssistant::GetTypeName(element).append(ARRAY_SUFFIX);
}

std::string MapName(const TypeInfo& key, const TypeInfo& value) {
    return "dict[" + TypeAssistant::GetTypeName(key) + "," + TypeAssistant::GetTypeName(value) + "]";
}

std::string DefaultName(const TypeInfo& type) {
    switch (type.Kind) {
        case ETypeKind::Array: return ArrayName(*type.Element);
        case ETypeKind::Map: return MapName(*type.Key, *type.Element);
        case ETypeKind::Nullable: return TypeAssistant::GetTypeName(*type.Element) + "?";
        default: break;
    }
    std::string name = DemangledName(*type.Rtti);
    ReplaceAll(name, "(anonymous namespace)::", "");
    ReplaceAll(name, "::", ".");
    return name;
}

/// The position of the first comma outside brackets.
size_t FindArgumentComma(std::string_view arguments) {
    int depth = 0;
    for (size_t index = 0; index < arguments.size(); ++index) {
        depth += static_cast<int>(arguments[index] == '[') - static_cast<int>(arguments[index] == ']');
        if (arguments[index] == ',' && depth == 0) {
            return index;
        }
    }
    return std::string_view::npos;
}

/// The value types of this layer that data may hold under their names.
TypeLibrary OwnTypes() {
    TypeLibrary library;
    library.Add(TypeOf<FVector2>());
    library.Add(TypeOf<FVector3>());
    library.Add(TypeOf<FVersion>());
    return library;
}

struct Registry {
    /// Recursive, since the name of a collection is made of the names of its elements.
    std::recursive_mutex Lock;
    TypeLibrary Registered = OwnTypes();
    std::vector<const TypeLibrary*> AllAssemblies{&Registered};
    /// The names given by hand and, as a cache, those that were found in a library.
    std::map<std::string, const TypeInfo*, std::less<>> CustomFinderTypes;
    /// A collection type cannot be made at run time, so a name only finds one that has been named before.
    std::map<std::string, const TypeInfo*, std::less<>> Collections;
    std::vector<Detail::Constructor> Constructors;
    /// Outlives `Clear`: a living object must still find its own class.
    std::unordered_map<std::type_index, const TypeInfo*> Classes;

    void Remember(const TypeInfo& type) { Classes.emplace(*type.Rtti, &type); }

    auto FindConstructor(const TypeInfo& type, std::span<const AnyValue> args) const {
        const auto found = std::ranges::find_if(Constructors, [&](const Detail::Constructor& candidate) {
            return candidate.Type == &type && std::ranges::equal(candidate.Parameters, args, {}, {}, &AnyValue::Type);
        });
        return found != Constructors.end() ? found->Call : nullptr;
    }

    const TypeInfo* Resolve(std::string_view name, bool ignoreCase, int depth) {
        if (const TypeInfo* type = FindSimple(name, ignoreCase)) {
            return type;
        }
        return name.ends_with(']') && depth < MAX_NAME_NESTING ? FindCollection(name, ignoreCase, depth + 1) : nullptr;
    }

    const TypeInfo* FindSimple(std::string_view name, bool ignoreCase) {
        if (const TypeInfo* type = FindAlias(name)) {
            return type;
        }
        if (const auto known = CustomFinderTypes.find(name); known != CustomFinderTypes.end()) {
            return known->second;
        }
        for (const TypeLibrary* library : AllAssemblies) {
            if (const TypeInfo* type = library->Find(name, ignoreCase)) {
                CustomFinderTypes.emplace(name, type);
                return type;
            }
        }
        for (const BuiltInType& builtIn : BUILT_IN_TYPES) {
            if (IsSameName(builtIn.FullName, name, ignoreCase)) {
                return builtIn.Type;
            }
        }
        return nullptr;
    }

    const TypeInfo* FindCollection(std::string_view name, bool ignoreCase, int depth) {
        if (name.ends_with(ARRAY_SUFFIX)) {
            return FindArray(Resolve(name.substr(0, name.size() - ARRAY_SUFFIX.size()), ignoreCase, depth));
        }
        const size_t bracket = name.find('[');
        if (bracket == std::string_view::npos) {
            return nullptr;
        }
        const std::string_view generic = name.substr(0, bracket);
        const std::string_view arguments = name.substr(bracket + 1, name.size() - bracket - 2);
        if (IsListAlias(generic)) {
            return FindArray(Resolve(Trim(arguments), ignoreCase, depth));
        }
        const size_t comma = FindArgumentComma(arguments);
        if (!IsMapAlias(generic) || comma == std::string_view::npos) {
            return nullptr;
        }
        const TypeInfo* key = Resolve(Trim(arguments.substr(0, comma)), ignoreCase, depth);
        const TypeInfo* value = Resolve(Trim(arguments.substr(comma + 1)), ignoreCase, depth);
        return key != nullptr && value != nullptr ? FindNamedCollection(MapName(*key, *value)) : nullptr;
    }

    const TypeInfo* FindArray(const TypeInfo* element) {
        if (element == nullptr) {
            return nullptr;
        }
        const BuiltInType* builtIn = FindBuiltIn(*element);
        return builtIn != nullptr ? builtIn->ArrayType : FindNamedCollection(ArrayName(*element));
    }

    const TypeInfo* FindNamedCollection(const std::string& name) {
        const auto known = Collections.find(name);
        return known != Collections.end() ? known->second : FindSimple(name, false);
    }
};

/// The registry, locked for as long as this lives.
class LockedRegistry {
public:
    Registry* operator->() const { return &Instance(); }

private:
    static Registry& Instance() {
        static Registry registry;
        return registry;
    }

    std::scoped_lock<std::recursive_mutex> mLock{Instance().Lock};
};

} // namespace

const TypeInfo& Reflected::GetTypeInfo() const {
    const LockedRegistry registry;
    const auto known = registry->Classes.find(typeid(*this));
    if (known == registry->Classes.end()) {
        throw TypeError("type is not registered: " + DemangledName(typeid(*this)));
    }
    return *known->second;
}

std::string TypeInfo::FullName() const {
    if (const BuiltInType* builtIn = FindBuiltIn(*this)) {
        return std::string(builtIn->FullName);
    }
    const LockedRegistry registry;
    for (const TypeLibrary* library : registry->AllAssemblies) {
        if (const std::string* name = library->FindName(*this)) {
            return *name;
        }
    }
    return DefaultName(*this);
}

void TypeLibrary::Add(const TypeInfo& type, std::string_view name) {
    Entry entry{name.empty() ? DefaultName(type) : std::string(name), &type};
    const TypeInfo* holder = Find(entry.Name, false);
    if (holder == nullptr) {
        mEntries.push_back(std::move(entry));
    } else if (holder != &type) {
        throw ArgumentError("two types are named " + entry.Name);
    }
}

const TypeInfo* TypeLibrary::Find(std::string_view name, bool ignoreCase) const {
    const auto found =
        std::ranges::find_if(mEntries, [&](const Entry& entry) { return IsSameName(entry.Name, name, ignoreCase); });
    return found != mEntries.end() ? found->Type : nullptr;
}

const std::string* TypeLibrary::FindName(const TypeInfo& type) const {
    const auto found = std::ranges::find(mEntries, &type, &Entry::Type);
    return found != mEntries.end() ? &found->Name : nullptr;
}

void TypeAssistant::Register(const TypeInfo& type, std::string_view name) {
    const LockedRegistry registry;
    registry->Registered.Add(type, name);
    registry->Remember(type);
}

void TypeAssistant::AddAssemblies(std::span<const TypeLibrary* const> libraries) {
    const LockedRegistry registry;
    for (const TypeLibrary* library : libraries) {
        registry->AllAssemblies.push_back(library);
        for (const TypeLibrary::Entry& entry : library->Entries()) {
            registry->Remember(*entry.Type);
        }
    }
}

void TypeAssistant::RemoveAssembly(const TypeLibrary& library) {
    const LockedRegistry registry;
    const auto found = std::ranges::find(registry->AllAssemblies, &library);
    if (found != registry->AllAssemblies.end()) {
        registry->AllAssemblies.erase(found);
    }
}

void TypeAssistant::Clear() {
    const LockedRegistry registry;
    registry->Registered = {};
    registry->AllAssemblies = {&registry->Registered};
    registry->CustomFinderTypes.clear();
    registry->Collections.clear();
    registry->Constructors.clear();
}

void TypeAssistant::RegisterCustomFinderType(std::string_view name, const TypeInfo& type) {
    const LockedRegistry registry;
    registry->CustomFinderTypes.insert_or_assign(std::string(name), &type);
    registry->Remember(type);
}

void TypeAssistant::UnregisterCustomFinderType(std::string_view name) {
    LockedRegistry()->CustomFinderTypes.erase(std::string(name));
}

const TypeInfo* TypeAssistant::GetType(std::string_view name, bool ignoreCase, bool isThrowOnError) {
    const TypeInfo* type = LockedRegistry()->Resolve(name, ignoreCase, 0);
    if (type == nullptr && isThrowOnError) {
        throw TypeError(std::string(name));
    }
    return type;
}

std::string TypeAssistant::GetTypeName(const TypeInfo& type) {
    const BuiltInType* builtIn = FindBuiltIn(type);
    if (builtIn != nullptr && builtIn->IsStoredByAlias) {
        return std::string(builtIn->Alias);
    }
    std::string name = type.FullName();
    if (type.Kind == ETypeKind::Array || type.Kind == ETypeKind::Map) {
        LockedRegistry()->Collections.emplace(name, &type);
    }
    return name;
}

AnyValue TypeAssistant::New(const TypeInfo& type, std::span<const AnyValue> args) {
    if (args.empty()) {
        return AnyValue::New(type);
    }
    const auto construct = LockedRegistry()->FindConstructor(type, args);
    if (construct == nullptr) {
        throw TypeError("no constructor for these arguments: " + type.FullName());
    }
    return construct(args);
}

AnyValue TypeAssistant::New(std::string_view name, bool ignoreCase, bool isThrowOnError,
                            std::span<const AnyValue> args) {
    const TypeInfo* type = GetType(name, ignoreCase, isThrowOnError);
    return type != nullptr ? New(*type, args) : AnyValue();
}

AnyRef TypeAssistant::NewInto(AnyRef holder, const TypeInfo& type) {
    if (AnyValue* any = holder.As<AnyValue>()) {
        *any = New(type);
        return any->Ref();
    }
    const NullableOperations* nullable = holder.Type->Nullable;
    if (nullable != nullptr && nullable->Adopt != nullptr) {
        std::unique_ptr<Reflected> object = NewReflected(type);
        if (!nullable->Accepts(*object)) {
            ThrowInvalidCast(&type, *holder.Type->Element);
        }
        const AnyRef instance{&type, dynamic_cast<void*>(object.get())};
        nullable->Adopt(holder.Address, std::move(object));
        return instance;
    }
    if (nullable == nullptr || holder.Type->Element != &type || nullable->Emplace == nullptr) {
        ThrowInvalidCast(&type, *holder.Type);
    }
    return {&type, nullable->Emplace(holder.Address)};
}

void TypeAssistant::AddConstructor(Detail::Constructor constructor) {
    const LockedRegistry registry;
    std::erase_if(registry->Constructors, [&](const Detail::Constructor& known) {
        return known.Type == constructor.Type && known.Parameters == constructor.Parameters;
    });
    registry->Constructors.push_back(std::move(constructor));
}

std::unique_ptr<Reflected> TypeAssistant::NewReflected(const TypeInfo& type) {
    if (type.AsReflected == nullptr) {
        ThrowInvalidCast(&type, TypeOf<Reflected>());
    }
    type.RequireConstructor();
    return std::unique_ptr<Reflected>(type.AsReflected(type.Create()));
}

} // namespace Quarn
