#pragma once

#include <string_view>

#include "platform/ui/drawing/Atlas.h"
#include "platform/ui/elements/Image.h"

namespace Quarn {

/// An image whose sprite code chooses by name.
class FUIAtlasImage : public Platform::Image {
public:
    Platform::AssetRef<Platform::Atlas> Atlas;
    /// Takes the size of each sprite that it is given.
    bool IsAutoNativeSize = false;

    static constexpr auto Fields() {
        return std::tuple_cat(Image::Fields(), std::tuple{Field{"Atlas", &FUIAtlasImage::Atlas},
                                                          Field{"IsAutoNativeSize", &FUIAtlasImage::IsAutoNativeSize}});
    }

    /// An empty name takes the sprite away. One that the atlas lacks is a warning, and the sprite stays.
    void SetSpriteFromName(std::string_view name);

protected:
    void Draw(Platform::DrawList& list, const Platform::Box& box, const Platform::Placement& placement) override;
};

} // namespace Quarn
