#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/graphics/Bitmap.h"
#include "platform/storage/StoredValue.h"

namespace Game {

class ImportJob;

/// An SVG source. Whatever is wrong with it is reported with its file's name.
class SvgDrawing {
public:
    SvgDrawing(ImportJob& job, const std::string& path);

    /// The root element's width and height.
    glm::vec2 Size() const { return mSize; }
    std::optional<std::string> RootAttribute(const char* name) const;
    const Platform::SourcePlace& Place() const { return mPlace; }

    /// The drawing as a PNG file. Its filters make that slow, so results are kept, by content, in the folder that the
    /// environment variable HEXFRONT_DRAWING_CACHE names, if it names one.
    std::vector<uint8_t> ToPng(float scale) const;

private:
    Platform::Bitmap Rasterize(glm::ivec2 size) const;

    Platform::SourcePlace mPlace;
    std::string mText;
    std::unique_ptr<void, void (*)(void*)> mHandle;
    glm::vec2 mSize{0};
};

} // namespace Game
