#pragma once

#include "platform/graphics/Texture.h"
#include "platform/ui/elements/Image.h"

namespace Platform {

/// Shows a whole texture, and nothing while it has none. It costs a draw call of its own, so it is for large pictures.
class RawImage : public Graphic {
public:
    static constexpr std::string_view MAIN_FIELD = "Texture";

    EFit Fit = EFit::Stretch;

    static constexpr auto Fields() {
        return std::tuple_cat(Graphic::Fields(),
                              std::tuple{Field{"Texture", &RawImage::mTexture}, Field{"Fit", &RawImage::Fit}});
    }

    const AssetRef<Platform::Texture>& Texture() const { return mTexture; }
    void SetTexture(AssetRef<Platform::Texture> texture) { mTexture = std::move(texture); }

protected:
    void Draw(DrawList& list, const Box& box, const Placement& placement) override;

private:
    AssetRef<Platform::Texture> mTexture;
};

} // namespace Platform
