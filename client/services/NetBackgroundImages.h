#pragma once

#include <string>
#include <vector>

#include "client/Names.h"
#include "platform/graphics/Texture.h"
#include "platform/scene/Component.h"

namespace Game {

/// A slow slideshow of pictures from the web, over http or https only, which runs while the component is enabled.
class NetBackgroundImages : public Platform::Component {
public:
    /// Of any instance, so that a window that opens again goes on where it was.
    static inline Platform::AssetRef<Platform::Texture> LastDownloadedImage;

    std::vector<std::string> RawImageUrls;
    /// A text of addresses, one a line, for when `RawImageUrls` is empty.
    std::string ListUrl;
    Platform::AssetRef<Platform::Texture> DefaultImage;
    Weak<RawImage> BackgroundImagesUI1;
    Weak<RawImage> BackgroundImagesUI2;

    static constexpr auto Fields() {
        using Quarn::Field;
        using T = NetBackgroundImages;
        return std::tuple{Field{"RawImageUrls", &T::RawImageUrls}, Field{"ListUrl", &T::ListUrl},
                          Field{"DefaultImage", &T::DefaultImage},
                          Field{"BackgroundImagesUI1", &T::BackgroundImagesUI1},
                          Field{"BackgroundImagesUI2", &T::BackgroundImagesUI2}};
    }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Task<> RunSlideshow();
    void SwitchTo(const Platform::AssetRef<Platform::Texture>& picture);

    /// 0 when the first element gets the next picture, 1 for the second.
    int32_t mActiveBackgroundIndex = 0;
};

} // namespace Game
