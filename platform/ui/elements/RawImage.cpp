/*
 * Draws a texture as one quad, fitted by `FitPicture` and then cut to the box, since `Cover` gives
 * an area that reaches beyond it.
 */
#include "platform/ui/elements/RawImage.h"

namespace Platform {

void RawImage::Draw(DrawList& list, const Box& box, const Placement& placement) {
    constexpr Box WHOLE_TEXTURE{{0, 1}, {1, 0}};
    const Pixel color = ToPixel(Color());
    if (mTexture && color.A != 0 && !box.IsEmpty()) {
        const Quad quad = Quad{FitPicture(mTexture->Size(), box, Fit), WHOLE_TEXTURE, color}.Cut(box);
        list.Add(mTexture.get(), {&quad, 1}, placement);
    }
}

} // namespace Platform
