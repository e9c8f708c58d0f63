#pragma once

#include <string>

#include "platform/render/effects/QuadSource.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextQuads.h"

namespace Platform {

/// An outlined text centred on its node. It faces the camera, and shows through whatever stands before it.
class WorldText final : public QuadSource {
public:
    static constexpr std::string_view MAIN_FIELD = "String";

    /// Nothing shows without one.
    AssetRef<Platform::Font> Font;
    /// The font's size, in units of the world.
    float Size = 0.5F;
    Color Tint = Colors::WHITE;
    Color OutlineColor{0.1F, 0.07F, 0.19F};

    static constexpr auto Fields() {
        return std::tuple{Field{"String", &WorldText::mString}, Field{"Font", &WorldText::Font},
                          Field{"Size", &WorldText::Size}, Field{"Tint", &WorldText::Tint},
                          Field{"OutlineColor", &WorldText::OutlineColor}};
    }

    const std::string& String() const { return mString; }
    void SetString(std::string text);

    void AddQuads(QuadBatch& batch, const Viewpoint& view) override;
    bool IsAlwaysInFront() const override { return true; }

private:
    std::string mString;
    /// The font that `mLayout` was set in, or null when the text has to be set again.
    AssetRef<Platform::Font> mLayoutFont;
    TextLayout mLayout;
    TextQuads mQuads;
};

} // namespace Platform
