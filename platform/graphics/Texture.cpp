/*
 * Keeps a texture's content in memory and brings it to the device when it is bound. The content is
 * either plain bytes, which `Write` may change, or the packed bands that `Store` makes and `Load`
 * reads. The range from `mFirstChangedRow` to `mEndChangedRow` links the two sides: `Write` and
 * `Create` widen it, and `Bind` sends rows until it is empty. Since `Create` marks every row, a
 * texture fills itself again in a new window.
 */
#include "platform/graphics/Texture.h"

#include <algorithm>
#include <bit>

#include <GLES3/gl3.h>

#include "base/Errors.h"
#include "serialization/ByteStream.h"

namespace Platform {
namespace {

constexpr int COLOR_CHANNELS = sizeof(Pixel);
/// Higher levels take many times as long to pack, and gain little.
constexpr int COMPRESSION_LEVEL = 6;
/// A stored picture is packed in bands of this many rows, so that it never has to lie unpacked in memory as a whole.
constexpr int BAND_ROWS = 32;

// Adding half the divisor rounds to the nearest value. A channel of 201 at alpha 128 gives 25728 /
// 255, about 100.9, and becomes 101.
uint8_t Premultiply(uint8_t channel, uint8_t alpha) {
    return static_cast<uint8_t>((channel * alpha + UINT8_MAX / 2) / UINT8_MAX);
}

// The last band may be shorter. A picture 10 wide and 70 high has bands of 32, 32 and 6 rows, and
// the last holds 6 * 10 * 4 = 240 bytes.
size_t BandSize(glm::ivec2 size, int firstRow) {
    return static_cast<size_t>(std::min(BAND_ROWS, size.y - firstRow)) * size.x * COLOR_CHANNELS;
}

// Bands differ in packed length, so the earlier ones are stepped over by the length before each,
// without unpacking them. `firstRow` must be the first row of a band: 64 skips two bands and
// unpacks the third.
std::vector<uint8_t> UnpackBand(std::span<const uint8_t> packed, int firstRow) {
    Quarn::ByteStream bands(packed);
    for (int row = 0; row < firstRow; row += BAND_ROWS) {
        bands.ReadBytes(bands.ReadLength());
    }
    return Quarn::ByteStream(bands.ReadBytes(bands.ReadLength())).ReadAndDecompression();
}

bool IsSound(std::span<const uint8_t> packed, glm::ivec2 size) {
    // The sides are judged first, and the loop does not start if they are wrong, so no band is
    // unpacked for an impossible size.
    bool isSound = std::min(size.x, size.y) > 0 && std::max(size.x, size.y) <= Bitmap::MAX_SIDE;
    for (int row = 0; isSound && row < size.y; row += BAND_ROWS) {
        // Each band must unpack to exactly the expected size, because `SendChangedRows` derives
        // its row count from the bytes. The first mismatch ends the loop.
        isSound = UnpackBand(packed, row).size() == BandSize(size, row);
    }
    return isSound;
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
        // A single pixel with alpha below 255 makes the whole texture count as not opaque.
        mIsOpaque &= pixel.A == UINT8_MAX;
    }
}

// A texture with one channel, all zero at first, to be filled through `Write`.
Texture::Texture(glm::ivec2 size)
    : mSize(size), mChannels(1), mOptions{.HasMipmaps = false}, mBytes(static_cast<size_t>(size.x) * size.y) {}

// Reads the fields in the order in which `Store` pushes them: three flags, width, height, then the
// packed bands. The two must change together.
AssetRef<Texture> Texture::Load(Quarn::ByteStream& payload, LoadContext&) {
    // The empty picture only sets the channel count to four; `mBytes` stays empty, and the content
    // lives in `mPackedBytes`.
    auto texture = std::make_shared<Texture>(Bitmap());
    texture->mOptions.HasMipmaps = payload.Read<uint8_t>() != 0;
    texture->mOptions.Repeats = payload.Read<uint8_t>() != 0;
    texture->mIsOpaque = payload.Read<uint8_t>() != 0;
    const int width = payload.Read<uint16_t>();
    const int height = payload.Read<uint16_t>();
    texture->mSize = {width, height};
    payload.Read(texture->mPackedBytes);
    // Unpacked once here, so that damage fails the load and not some later frame.
    if (!IsSound(texture->mPackedBytes, texture->mSize)) {
        throw Quarn::FormatError("damaged picture");
    }
    return texture;
}

void Texture::Store(Quarn::ByteStream& payload, const Bitmap& bitmap, TextureOptions options) {
    // Built only to multiply the colours by their alpha and to find out whether the picture is
    // opaque. Nothing is sent to the device.
    const Texture texture(bitmap);
    Quarn::ByteStream packed;
    std::span<const uint8_t> rest = texture.mBytes;
    for (int row = 0; row < texture.Height(); row += BAND_ROWS) {
        const size_t size = BandSize(texture.mSize, row);
        Quarn::ByteStream band;
        band.PushAndCompression(rest.first(size), COMPRESSION_LEVEL);
        // Each band is pushed as an array with its length in front, which is what `UnpackBand`
        // uses to step over it.
        packed.Push(band.ToArray());
        rest = rest.subspan(size);
    }
    payload.Push<uint8_t>(options.HasMipmaps);
    payload.Push<uint8_t>(options.Repeats);
    payload.Push<uint8_t>(texture.mIsOpaque);
    payload.Push(static_cast<uint16_t>(bitmap.Width()));
    payload.Push(static_cast<uint16_t>(bitmap.Height()));
    payload.Push(packed.ToArray());
}

/// The band that is to be sent next.
std::vector<uint8_t> Texture::Unpack() const {
    return UnpackBand(mPackedBytes, mFirstChangedRow);
}

bool Texture::IsCopyOf(const Texture& other) const {
    return !mPackedBytes.empty() && mSize == other.mSize && mPackedBytes == other.mPackedBytes;
}

void Texture::Write(glm::ivec2 origin, glm::ivec2 size, std::span<const uint8_t> bytes) {
    // A loaded texture has no plain bytes that could be changed, only packed bands.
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
        // Byte offset of the row's first pixel. In a texture 256 wide with one channel, row 0
        // written at (10, 2) starts at 2 * 256 + 10 = 522.
        const size_t target = (static_cast<size_t>(origin.y + row) * mSize.x + origin.x) * mChannels;
        std::copy_n(bytes.data() + row * rowSize, rowSize, mBytes.data() + target);
    }
    // One range covers all writes since the last `Bind`. Rows 4 to 7 followed by rows 10 and 11
    // give 4 to 11, and the rows between are sent again unchanged.
    const bool hadChanges = mFirstChangedRow < mEndChangedRow;
    mFirstChangedRow = hadChanges ? std::min(mFirstChangedRow, origin.y) : origin.y;
    mEndChangedRow = hadChanges ? std::max(mEndChangedRow, end.y) : end.y;
    // The written alpha is not examined, so the texture counts as not opaque from here on.
    mIsOpaque = false;
}

void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (mObject.Exists()) {
        glBindTexture(GL_TEXTURE_2D, mObject.Name());
    } else {
        // Leaves the new texture bound and all its rows marked, so the loop below sends the whole
        // content.
        Create();
    }
    const size_t rowSize = static_cast<size_t>(mSize.x) * mChannels;
    // Plain bytes go in one pass. Packed ones take one pass per band, so that one unpacked band at
    // a time is in memory; as they cannot be written to, their range starts at 0 and moves on by
    // whole bands.
    while (mFirstChangedRow < mEndChangedRow) {
        if (mPackedBytes.empty()) {
            SendChangedRows(std::span(mBytes).first(mEndChangedRow * rowSize).subspan(mFirstChangedRow * rowSize));
        } else {
            SendChangedRows(Unpack());
        }
    }
}

void Texture::Create() const {
    const bool isColor = mChannels == COLOR_CHANNELS;
    glBindTexture(GL_TEXTURE_2D, mObject.Create());
    // With room for its mipmaps from the start, or the driver would copy it all into a larger one.
    const int levels = mOptions.HasMipmaps ? std::bit_width(static_cast<unsigned>(std::max(mSize.x, mSize.y))) : 1;
    // Storage made this way has a fixed size and number of levels. A picture of 300x200 with
    // mipmaps gets 9 levels, as 300 takes nine bits: the longer side goes 300, 150, 75, 37, 18, 9,
    // 4, 2, 1.
    glTexStorage2D(GL_TEXTURE_2D, levels, isColor ? GL_RGBA8 : GL_R8, mSize.x, mSize.y);
    const GLint wrap = mOptions.Repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mOptions.HasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    mFirstChangedRow = 0;
    // Without any width there is nothing to send, and the division by the row size in
    // `SendChangedRows` is never reached.
    mEndChangedRow = mSize.x > 0 ? mSize.y : 0;
}

/// As many as the bytes hold, from the first one on.
void Texture::SendChangedRows(std::span<const uint8_t> bytes) const {
    const int rows = static_cast<int>(bytes.size()) / (mSize.x * mChannels);
    // Rows are tightly packed. By default OpenGL expects each to start at a multiple of four
    // bytes, which would skew a one-channel texture that is 5 wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, mFirstChangedRow, mSize.x, rows,
                    mChannels == COLOR_CHANNELS ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, bytes.data());
    mFirstChangedRow += rows;
    // Mipmaps are derived from the full picture, so they wait for the last band and are made once
    // instead of once per band.
    if (mFirstChangedRow == mEndChangedRow && mOptions.HasMipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

} // namespace Platform
