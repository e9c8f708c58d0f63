#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/scene/Node.h"

namespace Platform {

class StoredValue;

/// An inert tree of nodes that is cloned into the scene: a layout, a model, an effect, a map.
class Template final : public Asset {
public:
    static constexpr std::string_view TYPE_NAME = "Template";

    explicit Template(std::unique_ptr<Node> root) : mRoot(std::move(root)) {}

    /// From a stored node: a map of `name`, `active`, `layer`, `position`, `rotation`, `scale`, `children`, and the
    /// fields of each component under the component's name (`Name`, `Name#2` ... for several of a class).
    static AssetRef<Template> Build(const StoredValue& root, LoadContext& context);
    static AssetRef<Template> Load(Quarn::ByteStream& payload, LoadContext& context);

    Node& Root() const { return *mRoot; }

private:
    std::unique_ptr<Node> mRoot;
};

} // namespace Platform
