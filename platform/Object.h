#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "base/Lifetime.h"

namespace Platform {

using Quarn::Weak;

/// Anything that stored data can refer to: a node, a component or an asset.
class Object : public Quarn::Tracked {
public:
    virtual ~Object() = default;

    virtual const std::string& Name() const = 0;
};

/// A reference to an object of any kind. It shares an asset, and only watches a node or a component.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(Object* object) : mObject(object) {}

    template <std::derived_from<Object> T>
    ObjectRef(std::shared_ptr<T> asset) : mObject(asset.get()), mShare(std::move(asset)) {}

    Object* Get() const { return mObject.Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The object as a shared asset; null when it is no T.
    template <class T>
    std::shared_ptr<T> AsAsset() const {
        return std::dynamic_pointer_cast<T>(mShare);
    }

private:
    Weak<Object> mObject;
    std::shared_ptr<Object> mShare;
};

/// A class's name without its namespace, for messages.
std::string SimpleTypeName(const std::type_info& type);

} // namespace Platform
