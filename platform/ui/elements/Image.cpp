/*
 * Lays a sprite over its rectangle by the chosen fit and reports its natural size to the layout.
 * `Draw` first finds the full area of the picture and then a window on it, so a partial fill cuts
 * the picture instead of squeezing it.
 */
#include "platform/ui/elements/Image.h"

#include "platform/ui/Rect.h"

namespace Platform {

Box FitPicture(Vec2 size, const Box& box, EFit fit) {
    if (fit == EFit::Stretch) {
        return box;
    }
    // A picture of 100 by 50 in a box of 200 by 200 has scales of 2 and 4: `Contain` gives 200 by
    // 100, `Cover` 400 by 200.
    const Vec2 scales = box.Size() / size;
    const Vec2 fitted = size * (fit == EFit::Cover ? std::max(scales.x, scales.y) : std::min(scales.x, scales.y));
    return Box::FromSize(box.Center() - fitted / 2.0F, fitted);
}

void Image::UseSpriteSize() {
    if (mSprite) {
        GetRect().SetSize(mSprite->Size);
    }
}

float Image::NaturalWidth() {
    return mSprite && !mSprite->IsSliced() ? mSprite->Size.x : 0;
}

// Shrinks with the width but never grows past the sprite: 100 by 50 gives 30 at a width of 60, and
// 50 at 200.
float Image::NaturalHeight(float width) {
    return mSprite && !mSprite->IsSliced() ? mSprite->Size.y * std::min(1.0F, width / mSprite->Size.x) : 0;
}

Box Image::FilledPart(const Box& box) const {
    const Vec2 missing = box.Size() * (1 - Fill());
    switch (FillFrom) {
        case ESide::Left: return box.Inset({.Right = missing.x});
        case ESide::Right: return box.Inset({.Left = missing.x});
        case ESide::Bottom: return box.Inset({.Top = missing.y});
        case ESide::Top: return box.Inset({.Bottom = missing.y});
    }
    return box;
}

void Image::Draw(DrawList& list, const Box& box, const Placement& placement) {
    SpriteDraw draw{.Picture = mSprite.get(),
                    .Area = mSprite ? FitPicture(mSprite->Size, box, Fit) : box,
                    .Tint = Color(),
                    .SliceScale = SliceScale};
    if (Fill() < 1 || Fit == EFit::Cover) {
        // The share is taken of the visible picture, without the margins that `Contain` leaves or
        // the overhang of `Cover`.
        draw.Window = FilledPart(box.Intersection(draw.Area));
    }
    Placement blended = placement;
    blended.IsAdditive = IsAdditive;
    DrawSprite(list, draw, blended);
    if (Highlight > 0) {
        blended.IsAdditive = true;
        draw.Tint.A *= Highlight;
        DrawSprite(list, draw, blended);
    }
}

} // namespace Platform
