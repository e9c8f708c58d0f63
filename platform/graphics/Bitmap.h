#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace Platform {

/// A colour of four bytes, as pictures and vertices store it. Alpha is not premultiplied.
struct Pixel {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
    uint8_t A = 0;

    friend bool operator==(Pixel, Pixel) = default;
};

/// Channels beyond 0 to 1, which an overshooting tween makes, are cut off.
inline Pixel ToPixel(const glm::vec4& color) {
    const auto toByte = [](float channel) {
        return static_cast<uint8_t>(std::min(std::max(0.0F, channel), 1.0F) * UINT8_MAX + 0.5F);
    };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

inline glm::vec4 ToVec4(Pixel pixel) {
    return glm::vec4(pixel.R, pixel.G, pixel.B, pixel.A) / static_cast<float>(UINT8_MAX);
}

/// A picture in memory, top row first. It needs no window.
class Bitmap {
public:
    /// The longest side that a picture may have, which every OpenGL ES 3.0 device of note can sample.
    static constexpr int MAX_SIDE = 4096;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// Reads a PNG or JPEG file's bytes; a `FormatError` when they are damaged or the picture is too large.
    static Bitmap Decode(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodePng() const;
    /// Creates missing folders; an `IOError` when the file cannot be written.
    void SavePng(const std::string& path) const;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    Pixel& At(int x, int y) { return mPixels[IndexOf(x, y)]; }
    Pixel At(int x, int y) const { return mPixels[IndexOf(x, y)]; }
    std::span<Pixel> Pixels() { return mPixels; }
    std::span<const Pixel> Pixels() const { return mPixels; }

    /// Copies `source`, which must fit, with its top left corner at (x, y).
    void Paste(const Bitmap& source, int x, int y);
    void FlipVertically();

private:
    size_t IndexOf(int x, int y) const { return static_cast<size_t>(y) * mWidth + x; }

    int mWidth = 0;
    int mHeight = 0;
    std::vector<Pixel> mPixels;
};

} // namespace Platform
