#pragma once

#include "platform/Files.h"
#include "platform/ui/text/Font.h"

namespace Testing {

/// A Latin font that falls back to a Chinese one.
inline const Platform::AssetRef<Platform::Font>& TestFont() {
    const auto read = [](const char* path) { return Platform::Files::Read(std::string("/usr/share/fonts/") + path); };
    static const auto FONT = std::make_shared<Platform::Font>(
        read("truetype/lato/Lato-Bold.ttf"), std::make_shared<Platform::Font>(read("truetype/wqy/wqy-microhei.ttc")));
    return FONT;
}

} // namespace Testing
