#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/assets/Asset.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceObject.h"

namespace Platform {

struct TextureOptions {
    /// Keeps a picture smooth when it is drawn smaller than it is.
    bool HasMipmaps = true;
    bool Repeats = false;
};

/// A picture that shaders can sample, with (0, 0) at its top left corner. It can be made and changed without a window.
class Texture final : public Asset {
public:
    static constexpr std::string_view TYPE_NAME = "Texture";

    /// A bundle holds the pixels as the device takes them, in LZ4 blocks, which unpack many times faster than a PNG
    /// file. A loaded texture keeps only the blocks, so the pixels of a large picture are not in memory twice.
    static AssetRef<Texture> Load(Quarn::ByteStream& payload, LoadContext& context);
    static void Store(Quarn::ByteStream& payload, const Bitmap& bitmap, TextureOptions options = {});

    /// A colour texture. Shaders read it premultiplied by its alpha, so that edges filter without dark fringes.
    explicit Texture(const Bitmap& bitmap, TextureOptions options = {});
    /// A blank texture of one byte per pixel, read from the red channel and filled with `Write`.
    explicit Texture(glm::ivec2 size);

    int Width() const { return mSize.x; }
    int Height() const { return mSize.y; }
    glm::ivec2 Size() const { return mSize; }
    /// Whether every pixel has full alpha, so that drawing it needs no blending.
    bool IsOpaque() const { return mIsOpaque; }
    /// Whether both were loaded, and from equal bytes.
    bool IsCopyOf(const Texture& other) const;

    /// Replaces a rectangle with tightly packed rows in the texture's own format. Not for a loaded texture.
    void Write(glm::ivec2 origin, glm::ivec2 size, std::span<const uint8_t> bytes);

    /// Sends what has changed to the device, and puts the texture on a sampler unit.
    void Bind(int unit = 0) const;

private:
    void Create() const;
    void SendChangedRows(std::span<const uint8_t> bytes) const;
    std::vector<uint8_t> Unpack() const;

    glm::ivec2 mSize;
    int mChannels;
    TextureOptions mOptions;
    bool mIsOpaque = false;
    /// One of the two is empty.
    std::vector<uint8_t> mBytes;
    std::vector<uint8_t> mPackedBytes;
    mutable DeviceObject mObject{DeviceObject::EKind::Texture};
    mutable int mFirstChangedRow = 0;
    mutable int mEndChangedRow = 0;
};

} // namespace Platform
