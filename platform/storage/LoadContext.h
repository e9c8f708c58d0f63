#pragma once

#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "platform/assets/Asset.h"
#include "platform/storage/StoredValue.h"

namespace Platform {

class Node;

/// Turns the references in stored data into objects. By itself it knows no assets.
class LoadContext {
public:
    using Filter = bool (*)(const Object&);

    virtual ~LoadContext() = default;

    /// The asset at "path" or "path#part". In the packer this notes the dependency, to be checked later, and answers
    /// null.
    template <class T>
    AssetRef<T> GetAsset(const StoredValue& address) {
        const AssetRef<Asset> asset = FindAsset(address, T::TYPE_NAME);
        AssetRef<T> typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) {
            address.Fail("'" + address.Text() + "' is no " + std::string(T::TYPE_NAME));
        }
        return typed;
    }

    /// The node at a `NodeAddress` if it passes the filter, else its first component that does. "address:Class" picks
    /// a component by its class, "address:Class#2" the second of that class.
    Object& GetObject(const StoredValue& address, Filter accepts, const std::type_info& wanted) const;

    /// The node whose data is being loaded, from which node addresses are seen.
    void SetOwner(Node* owner) { mOwner = owner; }
    Node& OwnerFor(const StoredValue& address) const;

protected:
    virtual AssetRef<Asset> FindAsset(const StoredValue& address, std::string_view typeName);

private:
    Node* mOwner = nullptr;
};

/// Leads from the objects of a tree that is being cloned to their copies.
class CloneMap {
public:
    void Add(const Object& original, Object& copy);

    /// The object itself when it lies outside the tree.
    Object* Find(Object* original) const;

private:
    std::unordered_map<const Object*, Object*> mCopies;
};

} // namespace Platform
