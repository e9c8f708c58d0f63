#pragma once

#include <memory>

#include "platform/assets/Asset.h"
#include "platform/ui/text/Typeface.h"

namespace Platform {

/// A typeface as an asset. Its payload is the path of its fallback font (a stored value, which may be nothing) and the
/// bytes of the font file.
class Font final : public Asset {
public:
    static constexpr std::string_view TYPE_NAME = "Font";

    /// A `FormatError` when the bytes are no scalable font.
    explicit Font(std::vector<uint8_t> file, const AssetRef<Font>& fallback = nullptr);

    static AssetRef<Font> Load(Quarn::ByteStream& payload, LoadContext& context);

    const Typeface& Face() const { return *mFace; }

private:
    std::shared_ptr<const Typeface> mFace;
};

} // namespace Platform
