/*
 * Keeps a tree in which each node owns its children and components, and passes state down it:
 * whether a node is active in the scene, whether an ancestor is doomed, and whether its world
 * matrix is stale. Adopt and Release link and unlink nodes; creating, cloning, moving and
 * destroying go through them. A change of activity, parent or doom runs Refresh, which first sets
 * the flags of the whole subtree and then lets the affected components react. World matrices are
 * computed on demand and cached until a transform or a parent changes.
 */
#include "platform/scene/Node.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "platform/scene/ComponentTypes.h"
#include "platform/scene/Scene.h"

namespace Platform {

namespace {

constexpr uint8_t LAYER_COUNT = 32;

// Finds an object's owner by address, in linear time. TakeOut uses the result unchecked, so the
// object must be in the list.
template <class Owners, class T>
auto PlaceOf(Owners& owners, const T& object) {
    return std::ranges::find(owners, &object, &std::unique_ptr<T>::get);
}

template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& owners, const T& object) {
    const auto place = PlaceOf(owners, object);
    std::unique_ptr<T> taken = std::move(*place);
    owners.erase(place);
    return taken;
}

void CollectComponents(const Node& node, std::vector<Component*>& components) {
    for (const auto& component : node.Components()) {
        components.push_back(component.get());
    }
    for (const auto& child : node.Children()) {
        CollectComponents(*child, components);
    }
}

// First of the two passes of Clone: builds the nodes and newly created components and notes each
// pair in the map. Field values wait for the second pass, because they may point at any object of
// the tree and need its copy to exist.
void CopyShape(const Node& original, Node& copy, CloneMap& copies) {
    copies.Add(original, copy);
    copy.SetActive(original.IsActive());
    copy.SetLayer(original.Layer());
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalRotation(original.LocalRotation());
    copy.SetLocalScale(original.LocalScale());
    for (const auto& component : original.Components()) {
        Component& twin = copy.AddComponent(ComponentTypes::Of(*component).Create());
        twin.SetEnabled(component->IsEnabled());
        copies.Add(*component, twin);
    }
    for (const auto& child : original.Children()) {
        CopyShape(*child, copy.AddChild(child->Name()), copies);
    }
}

} // namespace

std::string Node::Path() const {
    return mParent == nullptr || mParent->mIsSceneRoot ? mName : mParent->Path() + "/" + mName;
}

void Node::SetActive(bool isActive) {
    if (std::exchange(mIsActive, isActive) != isActive) {
        Refresh();
    }
}

void Node::SetLayer(uint8_t layer) {
    if (layer >= LAYER_COUNT) {
        throw Quarn::ArgumentError("no such layer: " + std::to_string(layer));
    }
    mLayer = layer;
}

Node& Node::Top() {
    return mParent == nullptr || mParent->mIsSceneRoot ? *this : mParent->Top();
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (mParent != nullptr && mParent->IsWithin(ancestor));
}

Node& Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw Quarn::IndexError(Path() + " has no child " + std::to_string(index));
    }
    return *mChildren[index];
}

Node* Node::FindChild(std::string_view name) const {
    const auto place = std::ranges::find(mChildren, name, &Node::mName);
    return place == mChildren.end() ? nullptr : place->get();
}

Node* Node::FindDescendant(std::string_view name) const {
    for (const auto& child : mChildren) {
        // Depth first: a match deep under the first child wins over a direct second child.
        if (Node* found = child->mName == name ? child.get() : child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

Node& Node::AddChild(std::string name) {
    return Adopt(std::make_unique<Node>(std::move(name)));
}

void Node::SetParent(Node& parent) {
    // A top node has no parent to take it from, and moving a node below itself would make a loop
    // cut off from the tree.
    if (mParent == nullptr || mIsEnding || parent.IsWithin(*this)) {
        throw Quarn::InvalidOperationError(Path() + " cannot move below " + parent.Path());
    }
    // No flags are refreshed between the two calls, so a move from one active parent to another
    // does not switch components off and on.
    parent.Adopt(mParent->Release(*this));
}

void Node::SetParentInPlace(Node& parent) {
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = Scale();
    const Vec3 parentScale = parent.Scale();
    SetParent(parent);
    SetPosition(position);
    SetRotation(rotation);
    // A world scale of 6 below a parent scaled by 2 gives a local 3. With a zero on any axis there
    // is nothing to divide by, and the local scale stays as it was.
    if (parentScale.x != 0 && parentScale.y != 0 && parentScale.z != 0) {
        SetLocalScale(scale / parentScale);
    }
}

int Node::SiblingIndex() const {
    return mParent == nullptr ? 0 : static_cast<int>(PlaceOf(mParent->mChildren, *this) - mParent->mChildren.begin());
}

void Node::SetSiblingIndex(int index) {
    if (mParent != nullptr) {
        std::unique_ptr<Node> self = TakeOut(mParent->mChildren, *this);
        // The node is already out, so the upper limit is the last place: of 3 children 2 remain,
        // and index 5 becomes 2.
        mParent->mChildren.insert(mParent->mChildren.begin() + std::clamp(index, 0, mParent->ChildCount()),
                                  std::move(self));
    }
}

void Node::MoveToLast() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Node& Node::Clone(Node& parent) const {
    // Built outside the scene, so that no callback sees a half-made tree.
    auto copy = std::make_unique<Node>(mName);
    CloneMap copies;
    CopyShape(*this, *copy, copies);
    // All copies are in the map by now, so references can be redirected. Adopting last also lets
    // the parent lie inside this tree without the copy containing itself.
    for (Component* original : TreeComponents()) {
        ComponentTypes::Of(*original).Copy(static_cast<Component&>(*copies.Find(original)), *original, copies);
    }
    return parent.Adopt(std::move(copy));
}

Component& CloneComponent(const Component& original, Node& parent) {
    const Node& node = original.GetNode();
    // CopyShape adds components in their original order, so the same index finds the twin.
    const auto index = PlaceOf(node.Components(), original) - node.Components().begin();
    return *node.Clone(parent).Components().at(index);
}

Component& Node::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *mComponents.emplace_back(std::move(component));
    added.mNode = this;
    added.CreateIfDue();
    added.SwitchIfDue();
    return added;
}

std::vector<Component*> Node::OwnComponents() const {
    std::vector<Component*> components;
    components.reserve(mComponents.size());
    for (const auto& component : mComponents) {
        components.push_back(component.get());
    }
    return components;
}

std::vector<Component*> Node::TreeComponents() const {
    std::vector<Component*> components;
    CollectComponents(*this, components);
    return components;
}

void Node::FailMissing(const std::type_info& type) const {
    throw Quarn::TypeError(Path() + " has no " + SimpleTypeName(type));
}

void Node::SetLocalPosition(Vec3 position) {
    if (std::exchange(mPosition, position) != position) {
        InvalidateWorld();
    }
}

void Node::SetLocalRotation(Quat rotation) {
    mRotation = rotation;
    InvalidateWorld();
}

void Node::SetLocalScale(Vec3 scale) {
    mScale = scale;
    InvalidateWorld();
}

const Mat4& Node::WorldMatrix() const {
    // Recomputing a node also brings its ancestors up to date, so a fresh node never lies below a
    // stale one. InvalidateWorld relies on this when it stops early.
    if (std::exchange(mIsWorldStale, false)) {
        mWorld = mParent == nullptr ? LocalMatrix() : mParent->WorldMatrix() * LocalMatrix();
    }
    return mWorld;
}

Quat Node::Rotation() const {
    return mParent == nullptr ? mRotation : mParent->Rotation() * mRotation;
}

Vec3 Node::Scale() const {
    return mParent == nullptr ? mScale : mParent->Scale() * mScale;
}

Vec3 Node::Forward() const {
    return Rotation() * Vec3(0, 0, 1);
}

void Node::SetPosition(Vec3 position) {
    // For an unturned parent at x 10 with scale 2, world x 14 becomes local x 2. Below a parent
    // scaled to nothing the local position becomes 0.
    SetLocalPosition(mParent == nullptr ? position : mParent->ToLocal(position));
}

void Node::SetRotation(Quat rotation) {
    SetLocalRotation(mParent == nullptr ? rotation : glm::inverse(mParent->Rotation()) * rotation);
}

Vec3 Node::ToLocal(Vec3 worldPoint) const {
    const Mat4& world = WorldMatrix();
    return glm::determinant(world) == 0 ? Vec3(0) : Vec3(glm::inverse(world) * Vec4(worldPoint, 1));
}

void Node::DestroyNow() {
    if (mIsEnding) {
        return;
    }
    if (mParent == nullptr) {
        throw Quarn::InvalidOperationError(mName + " is the top of its tree and cannot be destroyed");
    }
    // Set before Doom, whose Refresh then makes the whole subtree inactive and lets its components
    // switch off before they are told of the end.
    mIsEnding = true;
    Doom();
    // Descendants are not marked as ending yet, so a callback can still move them out. End
    // notifies again whatever is left, including what callbacks have added.
    for (Component* component : TreeComponents()) {
        // An earlier callback may have rescued it by moving its node away.
        if (component->GetNode().IsWithin(*this)) {
            component->NotifyOfEnd();
        }
    }
    End();
    // The scene holds the memory until FreeEndedObjects, so code still running on this node does
    // not lose it.
    Scene::Bury(mParent->Release(*this));
}

void Node::End() {
    mIsEnding = true;
    // By index: releasing the locals of a routine may add or end objects here.
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Component& component = *mComponents[i];
        component.NotifyOfEnd();
        component.End();
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        mChildren[i]->End();
    }
    EndLifetime();
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
    Node& adopted = *mChildren.emplace_back(std::move(child));
    adopted.mParent = this;
    adopted.InvalidateWorld();
    adopted.Refresh();
    return adopted;
}

std::unique_ptr<Node> Node::Release(Node& child) {
    child.mParent = nullptr;
    return TakeOut(mChildren, child);
}

std::unique_ptr<Component> Node::Release(Component& component) {
    return TakeOut(mComponents, component);
}

void Node::Doom() {
    // The flag goes first, because Refresh passes it down to the descendants.
    SceneObject::Doom();
    Refresh();
}

void Node::Refresh() {
    // The flags of the whole tree are right before any callback runs. A callback may change them again, so each
    // component then looks for itself at what is due.
    std::vector<Component*> switched;
    Inherit(switched);
    for (Component* component : switched) {
        component->CreateIfDue();
    }
    for (Component* component : switched) {
        component->SwitchIfDue();
    }
}

void Node::Inherit(std::vector<Component*>& switched) {
    // In a tree outside the scene the top has neither the root flag nor a parent, so nothing in
    // that tree counts as active in the scene.
    const bool isPlaced = mIsSceneRoot || (mParent != nullptr && mParent->mIsActiveInScene);
    const bool isActiveInScene = isPlaced && mIsActive && !mIsEnding;
    mHasDoomedAncestor = mParent != nullptr && mParent->IsDoomed();
    if (std::exchange(mIsActiveInScene, isActiveInScene) != isActiveInScene) {
        for (const auto& component : mComponents) {
            switched.push_back(component.get());
        }
    }
    // Goes on even where nothing switched, since the doomed flag may still have changed. Parents
    // are done before their children, which read the results.
    for (const auto& child : mChildren) {
        child->Inherit(switched);
    }
}

void Node::InvalidateWorld() {
    // Everything below a stale node is stale already.
    if (!std::exchange(mIsWorldStale, true)) {
        for (const auto& child : mChildren) {
            child->InvalidateWorld();
        }
    }
}

} // namespace Platform
