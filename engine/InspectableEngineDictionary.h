#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/EngineSlimDictionary.h"
#include "platform/Color.h"
#include "platform/assets/Asset.h"
#include "platform/scene/Node.h"

namespace Platform {
class CloneMap;
class StoredValue;
} // namespace Platform

namespace Quarn {

/// The name table of a layout or a model: code finds the parts through it and never searches the tree.
class InspectableEngineDictionary : public Platform::Component {
public:
    struct Value {
        enum class EType : uint8_t { MadeInCode, Int, Num, Str, Obj, Color };

        /// Which field the source filled. Nothing reads it at run time.
        EType Type = EType::MadeInCode;
        int32_t IntVal = 0;
        float NumVal = 0;
        std::string StrVal;
        Platform::ObjectRef ObjVal;
        Platform::Color ColorVal = Platform::Colors::CLEAR;

        Value() = default;
        Value(int32_t value) : IntVal(value) {}
        Value(float value) : NumVal(value) {}
        Value(std::string value) : StrVal(std::move(value)) {}
        Value(Platform::Color value) : ColorVal(value) {}
        Value(Platform::Object* value) : ObjVal(value) {}

        template <class T>
        Value(Platform::AssetRef<T> value) : ObjVal(std::move(value)) {}

        operator int32_t() const { return IntVal; }
        operator float() const { return NumVal; }
        operator const std::string&() const { return StrVal; }
        operator Platform::Object*() const { return ObjVal.Get(); }
        operator Platform::Color() const { return ColorVal; }
    };

    /// In a source, a map from names to values (docs/content.md).
    struct Table : EngineSlimDictionary<std::string, Value> {
        void Load(const Platform::StoredValue& stored, Platform::LoadContext& context);
        void CopyFrom(const Table& original, const Platform::CloneMap& copies);
    };

    Table Values;

    static constexpr auto Fields() { return std::tuple{Field{"Values", &InspectableEngineDictionary::Values}}; }

    /// Throws a `KeyNotFoundError` for a name that the table lacks.
    Value& operator[](std::string_view name) { return Values[name]; }
    const Value& operator[](std::string_view name) const { return Values[name]; }

    /// The named object. A node stands for its components too, and a component for its node.
    ///
    /// A missing name always throws a `KeyNotFoundError`, an object that is no T a `TypeError`. An entry whose object
    /// is absent or has ended is null, or with `isThrowOnError` a `KeyNotFoundError`.
    template <class T>
    T* Q(std::string_view name, bool isThrowOnError = true) const {
        const auto accepts = [](const Platform::Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        return dynamic_cast<T*>(FindObject(name, isThrowOnError, accepts, typeid(T)));
    }

    template <class T>
    void Q(std::string_view name, Weak<T>& value, bool isThrowOnError = true) const {
        value = Q<T>(name, isThrowOnError);
    }

    /// `Q` for an asset that the caller wants to share.
    template <std::derived_from<Platform::Asset> T>
    Platform::AssetRef<T> QAsset(std::string_view name, bool isThrowOnError = true) const {
        return Q<T>(name, isThrowOnError) != nullptr ? Values[name].ObjVal.AsAsset<T>() : nullptr;
    }

private:
    Platform::Object* FindObject(std::string_view name, bool isThrowOnError, bool (*accepts)(const Platform::Object&),
                                 const std::type_info& wanted) const;
};

} // namespace Quarn
