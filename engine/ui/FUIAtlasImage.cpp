#include "engine/ui/FUIAtlasImage.h"

#include "base/logging/FDebug.h"

namespace Quarn {

void FUIAtlasImage::SetSpriteFromName(std::string_view name) {
    if (!Atlas) {
        FDebug::Warn("not found atlas");
        return;
    }
    if (name.empty()) {
        SetSprite(nullptr);
    } else if (auto sprite = Atlas->Find(name)) {
        SetSprite(std::move(sprite));
    } else {
        FDebug::Warn("atlas[{0}] not found sprite name {1}", Atlas->Name(), name);
    }
    if (IsAutoNativeSize) {
        UseSpriteSize();
    }
}

void FUIAtlasImage::Draw(Platform::DrawList& list, const Platform::Box& box, const Platform::Placement& placement) {
    // An icon that has not been chosen must not show as a white box.
    if (Sprite()) {
        Image::Draw(list, box, placement);
    }
}

} // namespace Quarn
