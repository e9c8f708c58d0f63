/*
 * Turns a stored tree into inactive nodes in two passes. BuildNode walks the members recursively,
 * sets node properties, creates components and queues their fields; Build then loads the queue,
 * when every node and component that a field may refer to exists. The root has no parent and is
 * not the scene's root, so nothing below it becomes active.
 */
#include "platform/scene/Template.h"

#include <vector>

#include "platform/scene/ComponentTypes.h"

namespace Platform {

namespace {

/// Fields are loaded once the whole tree stands, because they may refer to any part of it.
struct UnloadedComponent {
    Component* Target;
    StoredValue Fields;
};

void BuildNode(Node& node, const StoredValue& stored, std::vector<UnloadedComponent>& unloaded);

UnloadedComponent AddComponent(Node& node, const StoredValue::Member& member) {
    // "Name#2" is cut to "Name"; without a "#" the search gives npos and the whole key is kept.
    const ComponentType* const type =
        ComponentTypes::Find(std::string_view(member.Key).substr(0, member.Key.find('#')));
    if (type == nullptr) {
        member.Value.Fail("'" + member.Key + "' is neither a component nor a property of nodes");
    }
    UnloadedComponent added{&node.AddComponent(type->Create()), member.Value};
    if (const auto isEnabled = added.Fields.Take("enabled")) {
        added.Target->SetEnabled(isEnabled->Bool());
    }
    return added;
}

void BuildMember(Node& node, const StoredValue::Member& member, std::vector<UnloadedComponent>& unloaded) {
    constexpr int64_t LAST_LAYER = 31;
    const auto& [key, value] = member;
    if (key == "name") {
        node.SetName(value.Text());
    } else if (key == "active") {
        node.SetActive(value.Bool());
    } else if (key == "layer") {
        node.SetLayer(static_cast<uint8_t>(value.Integer(0, LAST_LAYER)));
    } else if (key == "position") {
        // Two numbers leave z at 0.
        node.SetLocalPosition(value.Items().size() == 2 ? Vec3(Read<Vec2>(value), 0) : Read<Vec3>(value));
    } else if (key == "rotation") {
        node.SetLocalRotation(Read<Quat>(value));
    } else if (key == "scale") {
        // Two numbers leave z at 1, so 2 and 3 give (2, 3, 1) and do not flatten the node.
        node.SetLocalScale(value.Items().size() == 2 ? Vec3(Read<Vec2>(value), 1) : Read<Vec3>(value));
    } else if (key == "children") {
        for (const StoredValue& child : value.Items()) {
            // The child's name comes later, from its own members.
            BuildNode(node.AddChild(""), child, unloaded);
        }
    } else {
        // Any other key counts as a component's name, so a misspelt property fails in there.
        unloaded.push_back(AddComponent(node, member));
    }
}

void BuildNode(Node& node, const StoredValue& stored, std::vector<UnloadedComponent>& unloaded) {
    for (const StoredValue::Member& member : stored.Members()) {
        BuildMember(node, member, unloaded);
    }
}

} // namespace

AssetRef<Template> Template::Build(const StoredValue& root, LoadContext& context) {
    auto built = std::make_shared<Template>(std::make_unique<Node>(""));
    std::vector<UnloadedComponent> unloaded;
    BuildNode(built->Root(), root, unloaded);
    for (const auto& [component, fields] : unloaded) {
        // Each component's fields load with its own node as the owner.
        context.SetOwner(&component->GetNode());
        ComponentTypes::Of(*component).Load(*component, fields, context);
    }
    context.SetOwner(nullptr);
    return built;
}

AssetRef<Template> Template::Load(Quarn::ByteStream& payload, LoadContext& context) {
    return Build(StoredValue::ReadFrom(payload), context);
}

} // namespace Platform
