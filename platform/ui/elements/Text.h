#pragma once

#include <string>

#include "platform/Maths.h"
#include "platform/ui/elements/Graphic.h"
#include "platform/ui/layout/Measures.h"
#include "platform/ui/text/TextBlock.h"

namespace Platform {

/// Shows a text, with the tags of `ParseRichText`, sharp at any scale. What does not fit overflows the rectangle,
/// unless `MinSize` lets it shrink. Unlike an image, it lets the pointer through unless told otherwise.
class Text : public Graphic {
public:
    static constexpr std::string_view MAIN_FIELD = "String";

    /// The canvas's default font when null.
    AssetRef<Platform::Font> Font;
    float MinSize = 0;
    Anchor Align;
    float LineSpacing = 1;
    bool Wraps = true;
    /// Off for what players have typed.
    bool HasTags = true;
    float Outline = 0;
    Platform::Color OutlineColor = Colors::BLACK;
    /// The shadow's offset; none when it is zero.
    Vec2 Shadow{0};
    Platform::Color ShadowColor = Colors::BLACK.WithAlpha(0.6F);

    static constexpr auto Fields() {
        return std::tuple_cat(Graphic::Fields(),
                              std::tuple{Field{"String", &Text::mString}, Field{"Font", &Text::Font},
                                         Field{"Size", &Text::mFontSize}, Field{"MinSize", &Text::MinSize},
                                         Field{"Align", &Text::Align}, Field{"LineSpacing", &Text::LineSpacing},
                                         Field{"Wraps", &Text::Wraps}, Field{"HasTags", &Text::HasTags},
                                         Field{"Outline", &Text::Outline}, Field{"OutlineColor", &Text::OutlineColor},
                                         Field{"Shadow", &Text::Shadow}, Field{"ShadowColor", &Text::ShadowColor}});
    }

    Text() { SetCatchesPointer(false); }

    const std::string& String() const { return mString; }
    void SetString(std::string_view string) { mString = string; }

    float FontSize() const { return mFontSize; }
    void SetFontSize(float size) { mFontSize = size; }

    /// The size that the characters take up in the rectangle as it is, after any shrinking.
    Vec2 TextSize();

protected:
    float NaturalWidth() override { return Block().NaturalWidth(); }
    float NaturalHeight(float width) override { return Block().HeightAt(width); }
    void Draw(DrawList& list, const Box& box, const Placement& placement) override;

private:
    TextBlock& Block();

    std::string mString;
    float mFontSize = 20;
    TextBlock mBlock;
};

} // namespace Platform
