/*
 * Builds a font asset from its payload and links its typeface to that of the fallback font, if
 * there is one.
 */
#include "platform/ui/text/Font.h"

#include "platform/storage/Storage.h"
#include "serialization/ByteStream.h"

namespace Platform {

Font::Font(std::vector<uint8_t> file, const AssetRef<Font>& fallback)
    : mFace(std::make_shared<Typeface>(std::move(file), fallback ? fallback->mFace : nullptr)) {}

AssetRef<Font> Font::Load(Quarn::ByteStream& payload, LoadContext& context) {
    // Has to be read before the bytes, which follow it in the payload.
    const auto fallback = Read<AssetRef<Font>>(StoredValue::ReadFrom(payload), context);
    return std::make_shared<Font>(payload.ReadArray<uint8_t>(), fallback);
}

} // namespace Platform
