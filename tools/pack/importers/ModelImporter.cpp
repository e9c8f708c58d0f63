/*
 * Makes templates for models and effects, and also packs materials and tiling textures. A model is
 * split in two: TakeBody moves what shapes it into a child node, and the root keeps the rest and
 * gains a collider, a name table and two marker points placed by height. The embedder converts the
 * body before that, because the height and the material's name come from the result. An effect is
 * converted as it stands, with none of these additions.
 */
#include "tools/pack/importers/ModelImporter.h"

#include <fmt/core.h>

#include "platform/render/Material.h"
#include "serialization/ByteStream.h"
#include "tools/pack/importers/SvgDrawing.h"
#include "tools/pack/importers/TemplateImporter.h"
#include "tools/pack/models/MeshEmbedder.h"
#include "tools/pack/models/Source.h"

namespace Game {
namespace {

// These keys move from the root to the body. Other keys stay on the root.
constexpr std::string_view BODY_KEYS[] = {"parts",   "bones",    "animations",  "material",
                                          "creases", "children", "MeshRenderer"};
constexpr std::string_view FIGURE_STATES[] = {"idle", "move", "attack", "attack-crit", "skill", "death"};

/// The layer on which the battlefield looks for figures under the pointer.
constexpr const char* BODY_LAYER = "6";
/// Weapons and wings reach far, and a collider round them would hide the neighbours from the pointer.
constexpr float COLLIDER_WIDTH = 0.9F;
constexpr float HUD_CLEARANCE = 0.2F;
constexpr float HIT_TIPS_HEIGHT_SHARE = 0.7F;

StoredValue TakeBody(StoredValue& root) {
    // `parts` is there from the start, empty, so that a source without it still gives a body that
    // has the key.
    StoredValue body = MakeMap(root, {{"name", StoredValue("body")}, {"parts", StoredValue()}});
    for (const std::string_view key : BODY_KEYS) {
        if (std::optional<StoredValue> value = root.Take(key)) {
            body.Set(key, std::move(*value));
        }
    }
    return body;
}

/// A model that can idle is a figure, and then needs every state that a view may ask for.
bool CheckIsFigure(const StoredValue& body) {
    const StoredValue* animations = body.Find("animations");
    if (animations == nullptr || animations->Find("idle") == nullptr) {
        return false;
    }
    for (const std::string_view state : FIGURE_STATES) {
        if (animations->Find(state) == nullptr) {
            // The failure is placed at `animations`, since the missing state has no place of its
            // own.
            animations->Fail(fmt::format("a figure needs the animation '{}'", state));
        }
    }
    return true;
}

void AddCollider(StoredValue& root, float height, bool isFigure) {
    StoredValue& collider = MapAt(root, "BoxCollider");
    const StoredValue defaults = MakeMap(root, {{"Center", MakeList({0, height / 2, 0})},
                                                {"Size", MakeList({COLLIDER_WIDTH, height, COLLIDER_WIDTH})},
                                                {"enabled", StoredValue(isFigure ? "true" : "false")}});
    for (const auto& [key, value] : defaults.Members()) {
        // What the source states wins; only missing keys are filled in. For a height of 2 the
        // default box is centred at 1 and 2 high, so it stands on the ground.
        if (collider.Find(key) == nullptr) {
            collider.Set(key, value);
        }
    }
    root.Set("layer", StoredValue(BODY_LAYER));
}

void AddPoint(StoredValue& root, const char* name, float height) {
    AddChild(root, MakeMap(root, {{"id", StoredValue(name)}, {"position", MakeList({0, height, 0})}}));
}

} // namespace

void ImportModel(ImportJob& job) {
    StoredValue root = job.ReadYaml(job.SourcePath());
    // This also takes the source's `children` along, so the body becomes the root's first child
    // when it is added below.
    StoredValue body = TakeBody(root);
    const bool isFigure = CheckIsFigure(body);
    MeshEmbedder embedder(job);
    // The top of the converted shape is the height unless the source states one. A shape wholly
    // below the ground counts as 0 high.
    const float top = std::max(embedder.ConvertNode(body).Max.y, 0.0F);
    embedder.ConvertTree(body);

    // Taken, not just read, so that `height` stays out of the template.
    const std::optional<StoredValue> statedHeight = root.Take("height");
    const float height = statedHeight ? statedHeight->Number() : top;
    StoredValue& names = MapAt(MapAt(root, "InspectableEngineDictionary"), "Values");
    // Has to be read before `body` is moved into the root.
    names.Set("BodyMat", StoredValue("asset:" + body.Get("MeshRenderer").Get("Material").Text(), root.Place()));
    names.Set("Collider", StoredValue(".:BoxCollider"));
    AddCollider(root, height, isFigure);
    AddChild(root, std::move(body));
    // With a height of 2, the HUD point lies at 2.2 and the one for hit values at 1.4.
    AddPoint(root, "HUDPoint", height + HUD_CLEARANCE);
    AddPoint(root, "HitValueTipsPoint", height * HIT_TIPS_HEIGHT_SHARE);
    EmitTemplate(job, job.AssetPath(), std::move(root));
}

void ImportEffect(ImportJob& job) {
    StoredValue root = job.ReadYaml(job.SourcePath());
    MeshEmbedder(job).ConvertTree(root);
    EmitTemplate(job, job.AssetPath(), std::move(root));
}

void ImportMaterial(ImportJob& job) {
    using Platform::Material;
    job.Emit(job.AssetPath(), Material::TYPE_NAME, job.PayloadOf<Material>(job.ReadYaml(job.SourcePath())));
}

void ImportRepeatingTexture(ImportJob& job) {
    Quarn::ByteStream payload;
    // A scale of 1 gives one pixel for each unit of the drawing.
    Platform::Texture::Store(payload, Platform::Bitmap::Decode(SvgDrawing(job, job.SourcePath()).ToPng(1)),
                             {.HasMipmaps = false, .Repeats = true});
    job.Emit(job.AssetPath(), Platform::Texture::TYPE_NAME, payload);
}

} // namespace Game
