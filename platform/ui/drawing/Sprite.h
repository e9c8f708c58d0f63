#pragma once

#include <memory>
#include <optional>

#include "platform/Color.h"
#include "platform/assets/Asset.h"
#include "platform/ui/drawing/DrawList.h"

namespace Platform {

/// One picture of an atlas. A source names it as "atlas path#name".
class Sprite final : public Asset {
public:
    static constexpr std::string_view TYPE_NAME = "Sprite";

    std::shared_ptr<const Texture> Page;
    /// Its place on the page, as in a `Quad`.
    Box Source;
    /// In units of the design size.
    glm::vec2 Size{1};
    /// The rim that keeps its width when the sprite is stretched.
    Insets Slice;

    bool IsSliced() const { return Slice.Total() != glm::vec2(0); }
};

struct SpriteDraw {
    /// Null for plain colour.
    const Sprite* Picture = nullptr;
    Box Area;
    Color Tint = Colors::WHITE;
    /// The part of the area that shows, if not all of it.
    std::optional<Box> Window;
    /// Multiplies the width of a sliced sprite's rim.
    float SliceScale = 1;
};

/// Stretches a sprite over an area. A rim that does not fit shrinks all round, so corners keep their shape.
void DrawSprite(DrawList& list, const SpriteDraw& draw, const Placement& placement);

} // namespace Platform
