#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Maths.h"
#include "platform/scene/Component.h"

namespace Platform {

/// A named place in a tree, with a transform, ordered children and components, all of which it owns. Nodes below
/// `Scene::Root()` are the game's world; any other tree, such as a template's, is inert and gets no callbacks.
class Node final : public SceneObject {
public:
    /// The top of a tree outside the scene. Nodes in the scene come from `AddChild` and `Clone`.
    explicit Node(std::string name) : mName(std::move(name)) {}

    const std::string& Name() const override { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    /// The names from the top of the tree down to this node, joined by "/".
    std::string Path() const;

    /// The node's own switch, whatever its ancestors say.
    bool IsActive() const { return mIsActive; }
    void SetActive(bool isActive);
    bool IsActiveInScene() const { return mIsActiveInScene; }

    /// From 0 to 31: the bit of a camera's or a ray cast's mask that selects this node.
    uint8_t Layer() const { return mLayer; }
    void SetLayer(uint8_t layer);

    // The tree

    Node* Parent() const { return mParent; }
    /// The highest ancestor below the scene's root, or the node itself.
    Node& Top();
    /// True for the ancestor itself too.
    bool IsWithin(const Node& ancestor) const;

    /// Adding, moving or ending a child changes this list at once.
    const std::vector<std::unique_ptr<Node>>& Children() const { return mChildren; }
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    Node& Child(int index) const;
    Node* FindChild(std::string_view name) const;
    /// The first node of that name at any depth below this one.
    Node* FindDescendant(std::string_view name) const;

    Node& AddChild(std::string name);

    /// Becomes the parent's last child and keeps its local transform.
    void SetParent(Node& parent);
    /// Becomes the parent's last child and stays where it is in the world.
    void SetParentInPlace(Node& parent);

    int SiblingIndex() const;
    /// An index out of range means the nearest end. Later siblings draw over earlier ones.
    void SetSiblingIndex(int index);
    void MoveToLast();

    /// Copies this tree, with its local transform, to the end of the parent's children. Stored references to objects
    /// inside the tree lead to their copies; all others are kept.
    Node& Clone(Node& parent) const;

    // Components. T may also be an interface that components implement.

    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    template <class T>
    T* FindComponent() const {
        for (const auto& component : mComponents) {
            if (T* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    /// Throws a `TypeError` when the node has none.
    template <class T>
    T& GetComponent() const {
        T* const component = FindComponent<T>();
        if (component == nullptr) {
            FailMissing(typeid(T));
        }
        return *component;
    }

    template <class T>
    std::vector<T*> FindComponents() const {
        return Select<T>(OwnComponents());
    }

    /// On this node and all below it, inactive ones included, parents before children.
    template <class T>
    std::vector<T*> FindComponentsInTree() const {
        return Select<T>(TreeComponents());
    }

    template <class T>
    T* FindComponentInTree() const {
        const std::vector<T*> all = FindComponentsInTree<T>();
        return all.empty() ? nullptr : all.front();
    }

    /// On this node or the nearest ancestor that has one.
    template <class T>
    T* FindComponentUpward() const {
        T* const own = FindComponent<T>();
        return own != nullptr || mParent == nullptr ? own : mParent->FindComponentUpward<T>();
    }

    // The transform, relative to the parent

    Vec3 LocalPosition() const { return mPosition; }
    Quat LocalRotation() const { return mRotation; }
    Vec3 LocalAngles() const { return ToAngles(mRotation); }
    Vec3 LocalScale() const { return mScale; }
    Mat4 LocalMatrix() const { return ComposeTransform(mPosition, mRotation, mScale); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalAngles(Vec3 degrees) { SetLocalRotation(FromAngles(degrees)); }
    void SetLocalScale(Vec3 scale);

    // The transform in the world

    const Mat4& WorldMatrix() const;
    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const;
    /// Exact unless a turned node lies below one that is scaled unevenly.
    Vec3 Scale() const;
    Vec3 Forward() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    /// The origin when the node is scaled to nothing.
    Vec3 ToLocal(Vec3 worldPoint) const;

    void DestroyNow() override;
    bool IsDoomed() const override { return SceneObject::IsDoomed() || mHasDoomedAncestor; }

private:
    friend class Component;
    friend class Scene;

    template <class T>
    static std::vector<T*> Select(const std::vector<Component*>& components) {
        std::vector<T*> matches;
        for (Component* component : components) {
            if (T* match = dynamic_cast<T*>(component)) {
                matches.push_back(match);
            }
        }
        return matches;
    }

    std::vector<Component*> OwnComponents() const;
    std::vector<Component*> TreeComponents() const;
    [[noreturn]] void FailMissing(const std::type_info& type) const;

    Node& Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Release(Node& child);
    std::unique_ptr<Component> Release(Component& component);
    void Doom() override;
    void Refresh();
    void Inherit(std::vector<Component*>& switched);
    void InvalidateWorld();
    void End();

    std::string mName;
    Node* mParent = nullptr;
    std::vector<std::unique_ptr<Node>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    Vec3 mPosition{0};
    Quat mRotation = NO_ROTATION;
    Vec3 mScale{1};
    mutable Mat4 mWorld{1};
    mutable bool mIsWorldStale = true;
    uint8_t mLayer = 0;
    bool mIsActive = true;
    bool mIsSceneRoot = false;
    bool mIsActiveInScene = false;
    bool mHasDoomedAncestor = false;
    bool mIsEnding = false;
};

/// Clones the component's node under `parent` and answers the component's copy.
Component& CloneComponent(const Component& original, Node& parent);

template <std::derived_from<Component> T>
T& Clone(const T& original, Node& parent) {
    return static_cast<T&>(CloneComponent(original, parent));
}

} // namespace Platform
