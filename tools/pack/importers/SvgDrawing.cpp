/*
 * Reads an SVG file and draws it at a requested scale. The constructor loads the text, parses it
 * with librsvg and settles the size; RootAttribute searches the same text with GLib's own parser.
 * ToPng turns a scale into a pixel size and asks Rasterize for the picture, unless an optional
 * cache folder already holds it. Faults are reported at the first line of the drawing.
 */
#include "tools/pack/importers/SvgDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <fmt/core.h>
#include <glm/common.hpp>
#include <librsvg/rsvg.h>

#include "platform/Files.h"
#include "serialization/FIO.h"
#include "serialization/encoder/MD5.h"
#include "tools/pack/ImportJob.h"

namespace Game {
namespace {

using Platform::Bitmap;
using Platform::Files;
using Platform::Pixel;

[[noreturn]] void Fail(const Platform::SourcePlace& place, GError* error) {
    // The message is copied before the error that owns it is freed; g_strstrip trims it in place.
    const std::string message = g_strstrip(error->message);
    g_error_free(error);
    place.Fail(message);
}

/// Cairo keeps a pixel as one premultiplied number, alpha uppermost.
Pixel ToPixel(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    const auto channel = [&](int shift) {
        const uint32_t covered = std::min((argb >> shift) & UINT8_MAX, alpha);
        // Undoes the multiplication by alpha, rounding to nearest: 64 at alpha 128 gives (64 * 255
        // + 64) / 128 = 128. Limiting `covered` to alpha keeps the result within 255, and alpha 0
        // would divide by zero.
        return static_cast<uint8_t>(alpha == 0 ? 0 : (covered * UINT8_MAX + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

struct AttributeSearch {
    const char* Name = nullptr;
    bool HasSeenRoot = false;
    std::optional<std::string> Value;
};

void OnElement(GMarkupParseContext*, const char*, const char** names, const char** values, void* data, GError**) {
    auto& search = *static_cast<AttributeSearch*>(data);
    // GLib calls this for each opening tag, but only the first, the root, is searched. The names
    // end with a null, and the values run parallel to them.
    for (size_t index = 0; !search.HasSeenRoot && names[index] != nullptr; ++index) {
        if (std::strcmp(names[index], search.Name) == 0) {
            // Copied into a string, because GLib's text lasts only for the call.
            search.Value = values[index];
        }
    }
    search.HasSeenRoot = true;
}

} // namespace

SvgDrawing::SvgDrawing(ImportJob& job, const std::string& path)
    : mPlace(job.PlaceIn(path, 1)), mText(job.ReadText(path)), mHandle(nullptr, &g_object_unref) {
    GError* error = nullptr;
    mHandle.reset(rsvg_handle_new_from_data(reinterpret_cast<const uint8_t*>(mText.data()), mText.size(), &error));
    if (!mHandle) {
        Fail(mPlace, error);
    }
    glm::dvec2 size(0);
    // librsvg answers 0 here when it cannot express the size in pixels, as with a width in
    // percent.
    if (rsvg_handle_get_intrinsic_size_in_pixels(RSVG_HANDLE(mHandle.get()), &size.x, &size.y) == 0 ||
        std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > Bitmap::MAX_SIDE) {
        mPlace.Fail("the root element needs a width and a height from 1 to " + std::to_string(Bitmap::MAX_SIDE));
    }
    mSize = size;
}

std::optional<std::string> SvgDrawing::RootAttribute(const char* name) const {
    constexpr GMarkupParser PARSER{.start_element = &OnElement};
    AttributeSearch search{name};
    GMarkupParseContext* const context = g_markup_parse_context_new(&PARSER, {}, &search, nullptr);
    // Errors are ignored: librsvg has already accepted the text, and what follows the root's tag
    // does not affect the answer.
    g_markup_parse_context_parse(context, mText.data(), std::ssize(mText), nullptr);
    g_markup_parse_context_free(context);
    return search.Value;
}

std::vector<uint8_t> SvgDrawing::ToPng(float scale) const {
    // Each side is rounded by itself and is at least one pixel: 30 by 1 at a scale of 0.25 becomes
    // 8 by 1.
    const glm::ivec2 size = glm::max(glm::round(mSize * scale), 1.0F);
    if (std::max(size.x, size.y) > Bitmap::MAX_SIDE) {
        mPlace.Fail("the drawing is too large for a texture");
    }
    const char* const cache = std::getenv("HEXFRONT_DRAWING_CACHE");
    if (cache == nullptr || *cache == '\0') {
        return Rasterize(size).EncodePng();
    }

    // A new librsvg, another pixel size or an edited drawing each change the key and so the file
    // name, and older files are simply passed over.
    const std::string key = fmt::format("{} {}x{} {}", LIBRSVG_VERSION, size.x, size.y, mText);
    const std::string path = Files::Join(cache, Quarn::MD5::Encode(key).value() + ".png");
    if (Files::SizeOf(path)) {
        return Files::Read(path);
    }
    std::vector<uint8_t> png = Rasterize(size).EncodePng();
    try {
        Quarn::FIO::CreateDirectory(cache);
        Files::Replace(path, png);
    } catch (const Quarn::IOError&) {
        // A cache that cannot be written only costs time.
    }
    return png;
}

Bitmap SvgDrawing::Rasterize(glm::ivec2 size) const {
    // Starts out as zeros, which is fully transparent. Cairo draws straight into this memory, so
    // it must outlive the surface.
    std::vector<uint32_t> pixels(static_cast<size_t>(size.x) * size.y);
    cairo_surface_t* const surface =
        cairo_image_surface_create_for_data(reinterpret_cast<uint8_t*>(pixels.data()), CAIRO_FORMAT_ARGB32, size.x,
                                            size.y, size.x * static_cast<int>(sizeof(uint32_t)));
    cairo_t* const cairo = cairo_create(surface);
    // Scaled from the rounded size, separately for each axis, so that the drawing fills the bitmap
    // to its edges.
    cairo_scale(cairo, size.x / double{mSize.x}, size.y / double{mSize.y});
    const RsvgRectangle viewport{0, 0, mSize.x, mSize.y};
    GError* error = nullptr;
    const bool isDrawn = rsvg_handle_render_document(RSVG_HANDLE(mHandle.get()), cairo, &viewport, &error) != 0;
    // Released before the result is looked at, so that a failure does not leak them. Destroying
    // the surface also completes any drawing still pending, so the pixels are read only after it.
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    if (!isDrawn) {
        Fail(mPlace, error);
    }

    Bitmap bitmap(size.x, size.y);
    std::ranges::transform(pixels, bitmap.Pixels().begin(), &ToPixel);
    return bitmap;
}

} // namespace Game
