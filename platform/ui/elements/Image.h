#pragma once

#include "platform/ui/drawing/Sprite.h"
#include "platform/ui/elements/Graphic.h"

namespace Platform {

/// What becomes of a picture whose shape differs from its rectangle's.
enum class EFit : uint8_t {
    Stretch,
    /// Keeps its shape and shows whole.
    Contain,
    /// Keeps its shape and fills the rectangle; the rest is cut off.
    Cover,
};

/// The area over which a picture of this size is drawn, which for `Cover` reaches beyond the box.
Box FitPicture(glm::vec2 size, const Box& box, EFit fit);

/// Shows a sprite, sliced if it has a rim, or without one a plain colour.
class Image : public Graphic {
public:
    static constexpr std::string_view MAIN_FIELD = "Sprite";

    enum class ESide : uint8_t { Left, Right, Bottom, Top };

    EFit Fit = EFit::Stretch;
    /// The side from which a partly filled image grows.
    ESide FillFrom = ESide::Left;
    /// Multiplies the width of a sliced sprite's rim.
    float SliceScale = 1;
    /// Adds light instead of covering, for glows.
    bool IsAdditive = false;
    /// Brightens the image by this share, as a widget's feedback.
    float Highlight = 0;

    static constexpr auto Fields() {
        return std::tuple_cat(
            Graphic::Fields(),
            std::tuple{Field{"Sprite", &Image::mSprite}, Field{"Fit", &Image::Fit}, Field{"Fill", &Image::mFill},
                       Field{"FillFrom", &Image::FillFrom}, Field{"SliceScale", &Image::SliceScale},
                       Field{"IsAdditive", &Image::IsAdditive}});
    }

    const AssetRef<Platform::Sprite>& Sprite() const { return mSprite; }
    void SetSprite(AssetRef<Platform::Sprite> sprite) { mSprite = std::move(sprite); }

    /// The share that shows, from 0 to 1 whatever it was set to; 0 for what is not a number.
    float Fill() const { return std::min(std::max(0.0F, mFill), 1.0F); }
    void SetFill(float fill) { mFill = fill; }

    /// Gives the rectangle the sprite's own size. Without a sprite it stays as it is.
    void UseSpriteSize();

protected:
    float NaturalWidth() override;
    float NaturalHeight(float width) override;
    void Draw(DrawList& list, const Box& box, const Placement& placement) override;

private:
    Box FilledPart(const Box& box) const;

    AssetRef<Platform::Sprite> mSprite;
    float mFill = 1;
};

} // namespace Platform
