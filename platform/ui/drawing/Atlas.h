#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/ui/drawing/Sprite.h"

namespace Platform {

/// An atlas as the packer makes it.
struct AtlasSheet {
    struct Entry {
        std::string Name;
        /// In pixels from the page's top left corner.
        glm::ivec2 Origin{0};
        glm::ivec2 PixelSize{0};
        /// In units of the design size, like the slice.
        glm::vec2 Size{0};
        Insets Slice;
    };

    Bitmap Page;
    std::vector<Entry> Entries;

    void WriteTo(Quarn::ByteStream& payload) const;
};

/// Named sprites on one texture, so that they draw together.
class Atlas final : public Asset {
public:
    static constexpr std::string_view TYPE_NAME = "Atlas";

    /// A `FormatError` when a sprite has no size or lies outside the page.
    Atlas(const std::shared_ptr<const Texture>& page, const std::vector<AtlasSheet::Entry>& entries);

    static AssetRef<Atlas> Load(Quarn::ByteStream& payload, LoadContext& context);

    /// Null when there is none of that name.
    AssetRef<Sprite> Find(std::string_view name) const;
    AssetRef<Asset> FindPart(std::string_view name) override { return Find(name); }

private:
    std::map<std::string, AssetRef<Sprite>, std::less<>> mSprites;
};

} // namespace Platform
