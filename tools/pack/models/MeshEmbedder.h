#pragma once

#include "platform/render/Geometry.h"
#include "tools/pack/ImportJob.h"

namespace Game {

/// Turns what the nodes of a template say about their looks (`parts`, `material`, `bones`, `animations`, `creases`)
/// into components, and into private assets of the bundle that those refer to.
class MeshEmbedder {
public:
    explicit MeshEmbedder(ImportJob& job) : mJob(job) {}

    /// Answers the extent of the node's own mesh.
    Platform::Bounds ConvertNode(StoredValue& node);
    /// The node and all below it.
    void ConvertTree(StoredValue& node);

    /// Each answers the address of the asset.
    StoredValue EmbedMesh(const Platform::Geometry& geometry);
    /// The material is a map of its fields, nothing for the defaults, or already an address.
    StoredValue EmbedMaterial(const StoredValue& material);
    StoredValue EmbedTexture(const Platform::Bitmap& bitmap);

private:
    StoredValue Embed(std::string_view typeName, std::span<const uint8_t> payload);

    ImportJob& mJob;
    int mCount = 0;
};

} // namespace Game
