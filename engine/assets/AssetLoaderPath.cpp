#include "engine/assets/AssetLoaderPath.h"

#include "base/text/StringQuarnUtility.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "platform/Files.h"
#include "platform/assets/Bundle.h"

namespace Quarn {

using Platform::Files;

AssetLoaderPath::AssetLoaderPath(std::string_view relativePath) : Value(Platform::ToAssetKey(relativePath)) {}

bool AssetLoaderPath::IsEmpty() const {
    return StringQuarnUtility::IsBlank(Value);
}

uint32_t AssetLoaderPath::GetHashCode() const {
    return HashCodeOf(Value);
}

std::string AssetLoaderPath::GetFullPath() const {
    const AssetLoaderInfo::Meta* const meta = AssetLoader::Info().Find(Value);
    if (meta == nullptr) {
        throw KeyNotFoundError(Value);
    }
    const std::string downloaded = Files::Join(AssetLoader::PersistentAssetPath(), meta->FileNameStr());
    return Files::SizeOf(downloaded) ? downloaded : Files::Join(AssetLoader::ShippedAssetPath(), meta->FileNameStr());
}

} // namespace Quarn
