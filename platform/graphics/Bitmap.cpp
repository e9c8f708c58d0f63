/*
 * Turns PNG and JPEG bytes into pictures in memory and writes pictures out again as PNG. `Decode`
 * judges outside bytes in steps, from signature through header to pixels, so that a bad or
 * oversized picture is refused before its pixels are unpacked. `SavePng` builds on `EncodePng`,
 * and both editing methods work directly on the row by row pixel array.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <fmt/core.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "base/Errors.h"

namespace Platform {
namespace {

// Both the decoder and the encoder are asked for this many channels, so their rows match the
// layout of `Pixel` byte for byte.
constexpr int CHANNELS = sizeof(Pixel);

/// The decoder knows more formats, but the fewer of them that outside bytes can reach, the better.
bool IsPngOrJpeg(std::span<const uint8_t> bytes) {
    constexpr uint8_t PNG[] = {0x89, 'P', 'N', 'G'};
    constexpr uint8_t JPEG[] = {0xFF, 0xD8};
    const auto startsWith = [&](std::span<const uint8_t> magic) {
        // The size is tested first, because `first` may not ask for more bytes than the span has.
        return bytes.size() >= magic.size() && std::ranges::equal(bytes.first(magic.size()), magic);
    };
    return startsWith(PNG) || startsWith(JPEG);
}

} // namespace

Bitmap::Bitmap(int width, int height, Pixel fill) : mWidth(width), mHeight(height) {
    if (width < 0 || height < 0) {
        throw Quarn::ArgumentError(fmt::format("a picture cannot be {}x{}", width, height));
    }
    // The cast comes before the multiplication, so that the product is formed in `size_t` and not
    // in `int`.
    mPixels.assign(static_cast<size_t>(width) * height, fill);
}

Bitmap Bitmap::Decode(std::span<const uint8_t> bytes) {
    int width = 0;
    int height = 0;
    // The decoder takes its length as an `int`, so a longer input is cut at `INT_MAX` instead of
    // wrapping to a negative number.
    const int size = static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX));
    if (!IsPngOrJpeg(bytes) || !stbi_info_from_memory(bytes.data(), size, &width, &height, nullptr)) {
        throw Quarn::FormatError("not a PNG or JPEG picture");
    }
    // At this point only the header was read, so a small file that claims huge sides costs no
    // memory for pixels.
    if (width > MAX_SIDE || height > MAX_SIDE) {
        throw Quarn::FormatError(fmt::format("a picture of {}x{} is too large", width, height));
    }
    // The buffer belongs to the decoder's allocator and is freed through `stbi_image_free` on
    // every way out, including a throw. Pictures with fewer channels are widened to four.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(bytes.data(), size, &width, &height, nullptr, CHANNELS), stbi_image_free);
    if (!decoded || width <= 0 || height <= 0) {
        throw Quarn::FormatError("damaged picture");
    }
    Bitmap bitmap(width, height);
    std::memcpy(bitmap.mPixels.data(), decoded.get(), bitmap.Pixels().size_bytes());
    return bitmap;
}

std::vector<uint8_t> Bitmap::EncodePng() const {
    std::vector<uint8_t> bytes;
    // It captures nothing, since the encoder takes a plain function pointer; the output vector
    // travels through `context`. It may be called several times, and each piece is appended.
    const auto append = [](void* context, void* data, int size) {
        auto& output = *static_cast<std::vector<uint8_t>*>(context);
        const auto* first = static_cast<const uint8_t*>(data);
        output.insert(output.end(), first, first + size);
    };
    // The last 0 is the stride and means that rows follow each other without gaps.
    if (mPixels.empty() || !stbi_write_png_to_func(append, &bytes, mWidth, mHeight, CHANNELS, mPixels.data(), 0)) {
        throw Quarn::InvalidOperationError(fmt::format("cannot encode a picture of {}x{}", mWidth, mHeight));
    }
    return bytes;
}

void Bitmap::SavePng(const std::string& path) const {
    const std::vector<uint8_t> bytes = EncodePng();
    std::error_code reportedByTheWrite;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), reportedByTheWrite);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure at that point also shows in the check
    // below.
    file.close();
    if (!file) {
        throw Quarn::IOError("cannot write " + path);
    }
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
    if (x < 0 || y < 0 || x + source.mWidth > mWidth || y + source.mHeight > mHeight) {
        throw Quarn::IndexError("the pasted picture does not fit");
    }
    for (int row = 0; row < source.mHeight; ++row) {
        // Copied row by row, as the rows of the two pictures lie at different distances when their
        // widths differ.
        std::copy_n(source.mPixels.data() + source.IndexOf(0, row), source.mWidth,
                    mPixels.data() + IndexOf(x, y + row));
    }
}

void Bitmap::FlipVertically() {
    // Half the rows suffice, as each swap settles two. Of 5 rows, 0 swaps with 4 and 1 with 3,
    // while row 2 stays.
    for (int row = 0; row < mHeight / 2; ++row) {
        Pixel* upper = mPixels.data() + IndexOf(0, row);
        std::swap_ranges(upper, upper + mWidth, mPixels.data() + IndexOf(0, mHeight - 1 - row));
    }
}

} // namespace Platform
