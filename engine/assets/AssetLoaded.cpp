#include "engine/assets/AssetLoaded.h"

#include "platform/assets/Bundle.h"
#include "platform/scene/Template.h"

namespace Quarn {

Platform::Node& AssetLoaded::Instantiate(Platform::Node& parent) {
    Platform::Node& clone = As<Platform::Template>()->Root().Clone(parent);
    References.emplace_back(&clone);
    return clone;
}

void AssetLoaded::Unload() {
    if (Bundle) {
        std::exchange(Bundle, nullptr)->Unload(IsUnloadAll);
    }
}

} // namespace Quarn
