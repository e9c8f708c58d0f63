#include "engine/scenery/DynamicLightmap.h"

#include "platform/scene/Delay.h"
#include "serialization/ByteStream.h"

namespace Quarn {

using Platform::LightBaking;
using Platform::LightMaps;

namespace {

/// The one whose light maps are in place.
Weak<DynamicLightmap> installer;

} // namespace

std::vector<uint8_t> DynamicLightmap::EncodeBaking(const LightBaking& baking) {
    ByteStream stream;
    // The flag's three high bytes are the padding.
    for (const int32_t number : {baking.ProbeOcclusionLightIndex, baking.OcclusionMaskChannel, baking.BakeType,
                                 baking.MixedMode, static_cast<int32_t>(baking.IsBaked)}) {
        stream.Push(number);
    }
    return stream.ToArray();
}

LightBaking DynamicLightmap::DecodeBaking(std::span<const uint8_t> bytes) {
    ByteStream stream(bytes);
    return {stream.Read<int32_t>(), stream.Read<int32_t>(), stream.Read<int32_t>(), stream.Read<int32_t>(),
            stream.Read<uint8_t>() != 0};
}

void DynamicLightmap::OnStart() {
    for (const LightmapTexture& textures : LightmapTextures) {
        mLightmaps.push_back({textures.LightmapColor, textures.LightmapDir});
    }
    for (const LightmapRendererData& data : LightmapRendererDatas) {
        data.Target->LightMapIndex = data.Index;
        data.Target->LightMapScaleOffset = data.Offset;
    }
    LightMaps::Install(mLightmaps);
    installer = this;
    RealtimeLight->Baking = DecodeBaking(LightBakeData);
    Tasks().Start(CombineAfterFrame());
}

Task<void> DynamicLightmap::CombineAfterFrame() {
    co_await Platform::Delay::EndOfFrame();
    Platform::CombineStaticChildren(GetNode());
}

void DynamicLightmap::OnDestroy() {
    // The next map may have started in the frame in which this one ends, and must keep its own.
    if (installer == this) {
        LightMaps::Install({});
    }
}

} // namespace Quarn
