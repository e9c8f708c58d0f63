#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace Quarn {

/// Puts the baked lighting of a map in place for as long as the map lives, and batches the map's static meshes.
class DynamicLightmap final : public Platform::Component {
public:
    struct LightmapTexture {
        Platform::AssetRef<Platform::Texture> LightmapColor;
        Platform::AssetRef<Platform::Texture> LightmapDir;

        static constexpr auto Fields() {
            return std::tuple{Field{"LightmapColor", &LightmapTexture::LightmapColor},
                              Field{"LightmapDir", &LightmapTexture::LightmapDir}};
        }
    };

    struct LightmapRendererData {
        Weak<Platform::MeshRenderer> Target;
        int32_t Index = 0;
        Platform::Vec4 Offset{1, 1, 0, 0};

        static constexpr auto Fields() {
            using Self = LightmapRendererData;
            return std::tuple{Field{"Target", &Self::Target}, Field{"Index", &Self::Index},
                              Field{"Offset", &Self::Offset}};
        }
    };

    Weak<Platform::Light> RealtimeLight;
    std::vector<LightmapTexture> LightmapTextures;
    std::vector<LightmapRendererData> LightmapRendererDatas;
    /// The light's baking record: its four numbers, its flag and three bytes of padding.
    std::vector<uint8_t> LightBakeData;

    static constexpr auto Fields() {
        using Self = DynamicLightmap;
        return std::tuple{
            Field{"RealtimeLight", &Self::RealtimeLight}, Field{"LightmapTextures", &Self::LightmapTextures},
            Field{"LightmapRendererDatas", &Self::LightmapRendererDatas}, Field{"LightBakeData", &Self::LightBakeData}};
    }

    static std::vector<uint8_t> EncodeBaking(const Platform::LightBaking& baking);
    static Platform::LightBaking DecodeBaking(std::span<const uint8_t> bytes);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Task<void> CombineAfterFrame();

    std::vector<Platform::LightMap> mLightmaps;
};

} // namespace Quarn
