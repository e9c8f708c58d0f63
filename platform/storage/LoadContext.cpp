#include "platform/storage/LoadContext.h"

#include "platform/scene/ComponentTypes.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeAddress.h"

namespace Platform {

namespace {

Component* PickComponent(const Node& node, std::string_view choice) {
    int count = 0;
    for (const auto& component : node.Components()) {
        const std::string& name = ComponentTypes::Of(*component).Name;
        if (choice == name || (choice.starts_with(name + "#") && choice == name + "#" + std::to_string(++count))) {
            return component.get();
        }
    }
    return nullptr;
}

Object* PickFirst(Node& node, LoadContext::Filter accepts) {
    if (accepts(node)) {
        return &node;
    }
    for (const auto& component : node.Components()) {
        if (accepts(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

} // namespace

Object& LoadContext::GetObject(const StoredValue& address, Filter accepts, const std::type_info& wanted) const {
    const std::string_view text = address.Text();
    const size_t colon = text.rfind(':');
    Node& node = NodeAddress::Resolve(OwnerFor(address), text.substr(0, colon), address);
    Object* const object =
        colon == std::string_view::npos ? PickFirst(node, accepts) : PickComponent(node, text.substr(colon + 1));
    if (object == nullptr || !accepts(*object)) {
        address.Fail("'" + address.Text() + "' leads to no " + SimpleTypeName(wanted));
    }
    return *object;
}

Node& LoadContext::OwnerFor(const StoredValue& address) const {
    if (mOwner == nullptr) {
        address.Fail("only a component can refer to a node");
    }
    return *mOwner;
}

AssetRef<Asset> LoadContext::FindAsset(const StoredValue& address, std::string_view /*typeName*/) {
    address.Fail("no asset can be referred to here");
}

void CloneMap::Add(const Object& original, Object& copy) {
    mCopies.emplace(&original, &copy);
}

Object* CloneMap::Find(Object* original) const {
    const auto place = mCopies.find(original);
    return place == mCopies.end() ? original : place->second;
}

} // namespace Platform
