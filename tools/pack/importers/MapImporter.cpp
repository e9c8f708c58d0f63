/*
 * Builds a map's template and bakes its light. The source's own nodes are converted first; then
 * terrain, floor and scenery are taken out of the root and built as static meshes. All of them
 * together form the scene that LightBaker works with: the ground meshes share one light map, while
 * the scenery is baked mesh by mesh. The results return to the root as child nodes and a
 * DynamicLightmap component, and EmitTemplate writes the whole.
 */
#include "tools/pack/importers/MapImporter.h"

#include "engine/scenery/DynamicLightmap.h"
#include "tools/pack/importers/TemplateImporter.h"
#include "tools/pack/models/LightBaker.h"
#include "tools/pack/models/MeshEmbedder.h"
#include "tools/pack/models/Parts.h"
#include "tools/pack/models/Rig.h"
#include "tools/pack/models/Terrain.h"

namespace Game {
namespace {

using Platform::Geometry;

constexpr float LIGHT_MAP_TEXELS_PER_UNIT = 12;
/// The rim light is for figures: on a wide, level ground it would only be a haze.
constexpr const char* STATIC_RIM = "0";

// Removes the key from the map, so that it does not reach the template, and stands in an empty
// value if it is absent.
StoredValue TakeOrNothing(StoredValue& map, std::string_view key) {
    return map.Take(key).value_or(StoredValue());
}

StoredValue FindLightNode(const StoredValue& root) {
    for (const StoredValue& child : root.Get("children").Items()) {
        // The name is required because the DynamicLightmap component refers to the light by it.
        // The first match among the root's direct children wins.
        if (child.Find("Light") != nullptr && child.Find("name") != nullptr) {
            return child;
        }
    }
    root.Fail("a map needs a named child with a Light");
}

Vec3 DirectionToSun(const StoredValue& lightNode) {
    // The light shines along its node's +Z, so the sun lies the opposite way: without a rotation,
    // towards (0, 0, -1).
    return ReadOr(lightNode, "rotation", Platform::NO_ROTATION) * Vec3(0, 0, -1);
}

std::vector<Lamp> ReadLamps(const StoredValue& source) {
    std::vector<Lamp> lamps;
    for (const StoredValue& lamp : source.Items()) {
        CheckKeys(lamp, {"at", "color", "range"});
        lamps.push_back({Platform::Read<Vec3>(lamp.Get("at")), ToVec4(ReadOr(lamp, "color", Platform::Colors::WHITE)),
                         ReadPositive(lamp, "range", 4)});
    }
    return lamps;
}

/// The map's meshes that never move, by the names of their nodes.
struct StaticMesh {
    std::string Name;
    Geometry Shape;
    // True for ground that takes its light from the shared map, false for a shape that BakeScenery
    // lights.
    bool IsLightMapped;
};

std::vector<StaticMesh> TakeStaticMeshes(StoredValue& root) {
    // Built before the other meshes, since the floor and the scenery are both given it to build
    // on.
    const Terrain terrain(root.Get("terrain"));
    root.Take("terrain");
    const Rig noBones;
    std::vector<StaticMesh> meshes;
    meshes.push_back({"static floor", BuildParts(TakeOrNothing(root, "floor"), noBones, &terrain), true});
    // After the floor, so that the pixels which that covers are not shaded twice.
    meshes.push_back({"static terrain", terrain.Build(), true});
    meshes.push_back({"static scenery", BuildParts(TakeOrNothing(root, "scenery"), noBones, &terrain), false});
    return meshes;
}

StoredValue BakeRecord() {
    StoredValue bytes(StoredValue::EKind::List);
    for (const uint8_t byte : Quarn::DynamicLightmap::EncodeBaking({.IsBaked = true})) {
        // The bytes are stored as decimal text, one list item each: 0x0A becomes "10".
        bytes.Append(StoredValue(std::to_string(byte)));
    }
    return bytes;
}

} // namespace

void ImportMap(ImportJob& job) {
    StoredValue root = job.ReadYaml(job.SourcePath());
    MeshEmbedder embedder(job);
    embedder.ConvertTree(root);
    const StoredValue light = FindLightNode(root);
    std::vector<StaticMesh> meshes = TakeStaticMeshes(root);

    // `everything` includes the scenery, so the baker knows it while it lights the ground;
    // `ground` holds just the meshes that share the map.
    Geometry everything;
    Geometry ground;
    for (const StaticMesh& mesh : meshes) {
        everything.Append(mesh.Shape);
        if (mesh.IsLightMapped) {
            ground.Append(mesh.Shape);
        }
    }
    const LightBaker baker(everything, everything.Measure(), DirectionToSun(light),
                           ReadLamps(TakeOrNothing(root, "lamps")));
    const BakedLightMap baked = baker.BakeGround(ground, LIGHT_MAP_TEXELS_PER_UNIT);
    // One placement serves floor and terrain alike, because they were baked as a single shape.
    const StoredValue offset = MakeList({baked.Placement.x, baked.Placement.y, baked.Placement.z, baked.Placement.w});
    const StoredValue material = embedder.EmbedMaterial(MakeMap(root, {{"_Rim", StoredValue(STATIC_RIM)}}));

    StoredValue lightMapped(StoredValue::EKind::List);
    for (StaticMesh& mesh : meshes) {
        if (mesh.IsLightMapped) {
            // `Target` must equal the name of the child node added below, which is why both come
            // from `mesh.Name`.
            lightMapped.Append(MakeMap(root, {{"Target", StoredValue(mesh.Name)}, {"Offset", offset}}));
        } else {
            // Works on the shape itself, so it has to come before EmbedMesh stores that shape.
            baker.BakeScenery(mesh.Shape);
        }
        const StoredValue renderer = MakeMap(
            root,
            {{"Mesh", embedder.EmbedMesh(mesh.Shape)}, {"Material", material}, {"IsStatic", StoredValue("true")}});
        AddChild(root, MakeMap(root, {{"name", StoredValue(mesh.Name)}, {"MeshRenderer", renderer}}));
    }
    const StoredValue textures = MakeMap(root, {{"LightmapColor", embedder.EmbedTexture(baked.Indirect)},
                                                {"LightmapDir", embedder.EmbedTexture(baked.Direct)}});
    root.Set("DynamicLightmap", MakeMap(root, {{"RealtimeLight", light.Get("name")},
                                               {"LightmapTextures", textures},
                                               {"LightmapRendererDatas", lightMapped},
                                               {"LightBakeData", BakeRecord()}}));
    // By now the keys that only this importer understands have been taken out of the root.
    EmitTemplate(job, job.AssetPath(), std::move(root));
}

} // namespace Game
