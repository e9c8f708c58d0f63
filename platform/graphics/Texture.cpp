#include "platform/graphics/Texture.h"

#include <algorithm>
#include <utility>

#include <GLES3/gl3.h>

#include "base/Errors.h"
#include "serialization/ByteStream.h"

namespace Platform {
namespace {

constexpr int COLOR_CHANNELS = sizeof(Pixel);
/// Higher levels take many times as long to pack, and gain little.
constexpr int COMPRESSION_LEVEL = 6;

uint8_t Premultiply(uint8_t channel, uint8_t alpha) {
    return static_cast<uint8_t>((channel * alpha + UINT8_MAX / 2) / UINT8_MAX);
}

} // namespace

Texture::Texture(const Bitmap& bitmap, TextureOptions options)
    : mSize(bitmap.Width(), bitmap.Height()),
      mChannels(COLOR_CHANNELS),
      mOptions(options),
      mIsOpaque(true),
      mBytes(bitmap.Pixels().size_bytes()) {
    uint8_t* output = mBytes.data();
    for (const Pixel pixel : bitmap.Pixels()) {
        *output++ = Premultiply(pixel.R, pixel.A);
        *output++ = Premultiply(pixel.G, pixel.A);
        *output++ = Premultiply(pixel.B, pixel.A);
        *output++ = pixel.A;
        mIsOpaque &= pixel.A == UINT8_MAX;
    }
}

Texture::Texture(glm::ivec2 size)
    : mSize(size), mChannels(1), mOptions{.HasMipmaps = false}, mBytes(static_cast<size_t>(size.x) * size.y) {}

AssetRef<Texture> Texture::Load(Quarn::ByteStream& payload, LoadContext&) {
    auto texture = std::make_shared<Texture>(Bitmap());
    texture->mOptions.HasMipmaps = payload.Read<uint8_t>() != 0;
    texture->mOptions.Repeats = payload.Read<uint8_t>() != 0;
    texture->mIsOpaque = payload.Read<uint8_t>() != 0;
    const int width = payload.Read<uint16_t>();
    const int height = payload.Read<uint16_t>();
    texture->mSize = {width, height};
    payload.Read(texture->mPackedBytes);
    // Unpacked once here, so that damage fails the load and not some later frame.
    if (std::min(width, height) < 1 || std::max(width, height) > Bitmap::MAX_SIDE ||
        std::cmp_not_equal(texture->Unpack().size(), width * height * COLOR_CHANNELS)) {
        throw Quarn::FormatError("damaged picture");
    }
    return texture;
}

void Texture::Store(Quarn::ByteStream& payload, const Bitmap& bitmap, TextureOptions options) {
    const Texture texture(bitmap);
    Quarn::ByteStream packed;
    packed.PushAndCompression(texture.mBytes, COMPRESSION_LEVEL);
    payload.Push<uint8_t>(options.HasMipmaps);
    payload.Push<uint8_t>(options.Repeats);
    payload.Push<uint8_t>(texture.mIsOpaque);
    payload.Push(static_cast<uint16_t>(bitmap.Width()));
    payload.Push(static_cast<uint16_t>(bitmap.Height()));
    payload.Push(packed.ToArray());
}

std::vector<uint8_t> Texture::Unpack() const {
    return Quarn::ByteStream(mPackedBytes).ReadAndDecompression();
}

bool Texture::IsCopyOf(const Texture& other) const {
    return !mPackedBytes.empty() && mSize == other.mSize && mPackedBytes == other.mPackedBytes;
}

void Texture::Write(glm::ivec2 origin, glm::ivec2 size, std::span<const uint8_t> bytes) {
    if (!mPackedBytes.empty()) {
        throw Quarn::InvalidOperationError("a loaded texture cannot be written to");
    }
    const glm::ivec2 end = origin + size;
    const size_t rowSize = static_cast<size_t>(size.x) * mChannels;
    if (std::min({origin.x, origin.y, size.x, size.y}) < 0 || end.x > mSize.x || end.y > mSize.y ||
        bytes.size() < rowSize * size.y) {
        throw Quarn::IndexError("the written rectangle does not fit the texture");
    }
    for (int row = 0; row < size.y; ++row) {
        const size_t target = (static_cast<size_t>(origin.y + row) * mSize.x + origin.x) * mChannels;
        std::copy_n(bytes.data() + row * rowSize, rowSize, mBytes.data() + target);
    }
    const bool hadChanges = mFirstChangedRow < mEndChangedRow;
    mFirstChangedRow = hadChanges ? std::min(mFirstChangedRow, origin.y) : origin.y;
    mEndChangedRow = hadChanges ? std::max(mEndChangedRow, end.y) : end.y;
    mIsOpaque = false;
}

void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (mObject.Exists()) {
        glBindTexture(GL_TEXTURE_2D, mObject.Name());
    } else {
        Create();
    }
    if (mFirstChangedRow < mEndChangedRow) {
        SendChangedRows(mPackedBytes.empty() ? std::span(mBytes) : std::span<const uint8_t>(Unpack()));
    }
}

void Texture::Create() const {
    const bool isColor = mChannels == COLOR_CHANNELS;
    glBindTexture(GL_TEXTURE_2D, mObject.Create());
    glTexImage2D(GL_TEXTURE_2D, 0, isColor ? GL_RGBA8 : GL_R8, mSize.x, mSize.y, 0, isColor ? GL_RGBA : GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    const GLint wrap = mOptions.Repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mOptions.HasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    mFirstChangedRow = 0;
    mEndChangedRow = mSize.y;
}

void Texture::SendChangedRows(std::span<const uint8_t> bytes) const {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, mFirstChangedRow, mSize.x, mEndChangedRow - mFirstChangedRow,
                    mChannels == COLOR_CHANNELS ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                    bytes.data() + static_cast<size_t>(mFirstChangedRow) * mSize.x * mChannels);
    if (mOptions.HasMipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    mFirstChangedRow = 0;
    mEndChangedRow = 0;
}

} // namespace Platform
