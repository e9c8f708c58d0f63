/*
 * Replaces the keys that describe a node's looks by component fields holding addresses, and hands
 * the data itself to the import job as embedded assets. One rig serves both the parts and the
 * animations of a node, so the bone numbers in the vertices fit the skeleton stored with the
 * animations. All payloads pass through one function, whose running count gives each its own name.
 */
#include "tools/pack/models/MeshEmbedder.h"

#include <fmt/core.h>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "serialization/ByteStream.h"
#include "tools/pack/models/LightBaker.h"
#include "tools/pack/models/Parts.h"
#include "tools/pack/models/Rig.h"

namespace Game {
namespace {

using Platform::Material;

constexpr float DEFAULT_CREASES = 0.3F;

bool IsLit(const StoredValue& material) {
    return ReadOr(material, "Kind", Platform::EMaterialKind::Lit) == Platform::EMaterialKind::Lit;
}

} // namespace

Platform::Bounds MeshEmbedder::ConvertNode(StoredValue& node) {
    const std::optional<StoredValue> parts = node.Take("parts");
    // Without parts the node keeps its other keys, since they are taken only after this check.
    if (!parts) {
        return {};
    }
    const Rig rig(node.Take("bones").value_or(StoredValue()));
    const StoredValue material = node.Take("material").value_or(StoredValue());
    const std::optional<StoredValue> creases = node.Take("creases");

    Platform::Geometry geometry = BuildParts(*parts, rig);
    // A given `creases` wins, even if it is 0; only in its absence does the material's kind
    // decide.
    ShadeCreases(geometry, creases ? creases->Number() : IsLit(material) ? DEFAULT_CREASES : 0);
    StoredValue& renderer = MapAt(node, "MeshRenderer");
    renderer.Set("Mesh", EmbedMesh(geometry));
    renderer.Set("Material", EmbedMaterial(material));

    if (const std::optional<StoredValue> animations = node.Take("animations")) {
        Platform::AnimationSet set;
        set.Rig = rig.Skeleton();
        set.States = rig.ReadAnimations(*animations);
        Quarn::ByteStream payload;
        set.Store(payload);
        MapAt(node, "AnimationController").Set("Animations", Embed(Platform::AnimationSet::TYPE_NAME, payload));
    }
    // Covers neither the children nor the node's own placement.
    return geometry.Measure();
}

void MeshEmbedder::ConvertTree(StoredValue& node) {
    ConvertNode(node);
    if (StoredValue* children = node.Find("children")) {
        for (StoredValue& child : children->Items()) {
            ConvertTree(child);
        }
    }
}

StoredValue MeshEmbedder::EmbedMesh(const Platform::Geometry& geometry) {
    Quarn::ByteStream payload;
    Platform::Mesh::Store(payload, geometry);
    return Embed(Platform::Mesh::TYPE_NAME, payload);
}

StoredValue MeshEmbedder::EmbedMaterial(const StoredValue& material) {
    // Text passes through as an address, so nodes can share a material. Fields are embedded anew
    // each time, even when two nodes have equal ones.
    return material.IsText() ? material : Embed(Material::TYPE_NAME, mJob.PayloadOf<Material>(material));
}

StoredValue MeshEmbedder::EmbedTexture(const Platform::Bitmap& bitmap) {
    Quarn::ByteStream payload;
    Platform::Texture::Store(payload, bitmap, {.HasMipmaps = false});
    return Embed(Platform::Texture::TYPE_NAME, payload);
}

StoredValue MeshEmbedder::Embed(std::string_view typeName, std::span<const uint8_t> payload) {
    // The count runs across all types and starts at 1. A second embedder on the same job would
    // start over and could repeat names, so one should serve the whole job.
    const std::string name = fmt::format("{} {}", typeName, ++mCount);
    mJob.Embed(name, typeName, payload);
    return StoredValue("#" + name);
}

} // namespace Game
