/*
 * Fills a parent node with staggered rows of bars, each made of a frame, two partly filled images,
 * a name, an icon and a row of three slots. All sprites show the same plate, but they come from
 * two atlases built separately, so the slots use another texture than the rest.
 */
#pragma once

#include <string>

#include "platform/graphics/Texture.h"
#include "platform/ui/Rect.h"
#include "platform/ui/drawing/Atlas.h"
#include "platform/ui/elements/Image.h"
#include "platform/ui/elements/Text.h"
#include "platform/ui/layout/Stack.h"

namespace Testing {

/// An atlas whose one sprite, "plate", is red with a sliced blue rim of 4 units.
inline Platform::AssetRef<Platform::Atlas> PlateAtlas() {
    Platform::Bitmap page(32, 32, {0, 0, 255, 255});
    // The red square covers pixels 8 to 23 of 32, which leaves 8 blue pixels on each side. They
    // make up the rim of 4 units, as two pixels go to a unit.
    page.Paste(Platform::Bitmap(16, 16, {255, 0, 0, 255}), 8, 8);
    const Platform::AtlasSheet::Entry plate{"plate", {0, 0}, {32, 32}, {16, 16}, {4, 4, 4, 4}};
    return std::make_shared<Platform::Atlas>(std::make_shared<Platform::Texture>(page), std::vector{plate});
}

/// Bars as crowded as in a large fight, each with an outlined name and sprites of two atlases.
inline void AddHeadUpBars(Platform::Node& parent, int count) {
    using namespace Platform;
    // Each call builds a new atlas with a texture of its own, so `frame` and `icon` look alike but
    // do not share a page.
    const AssetRef<Sprite> frame = PlateAtlas()->Find("plate");
    const AssetRef<Sprite> icon = PlateAtlas()->Find("plate");
    const auto add = [](Node& to, Vec2 position, Vec2 size) -> Node& {
        Node& node = to.AddChild("part");
        Rect::Of(node).SetSize(size);
        node.SetLocalPosition({position, 0});
        return node;
    };
    for (int index = 0; index < count; ++index) {
        const int row = index / 8;
        // Eight bars to a row, 90 units apart, with odd rows shifted by half of that. Index 9 is
        // column 1 of row 1: x = 90 + 45 - 340 = -205 and y = 55 - 110 = -55.
        Node& bar = add(parent, Vec2(index % 8 * 90 + row % 2 * 45 - 340, row * 55 - 110), {84, 18});
        bar.AddComponent<Image>().SetSprite(frame);
        // The fills are 6 units high and 8 apart, so a gap of 2 stays between them.
        for (const float y : {3.0F, -5.0F}) {
            auto& fill = add(bar, {0, y}, {78, 6}).AddComponent<Image>();
            fill.SetSprite(frame);
            fill.SetFill(0.6F);
        }
        auto& name = add(bar, {0, 20}, {100, 18}).AddComponent<Text>();
        name.SetString("Gloamling " + std::to_string(index));
        name.SetFontSize(14);
        name.Outline = 1.5F;
        add(bar, {-48, 0}, {18, 18}).AddComponent<Image>().SetSprite(frame);
        Node& equipment = add(bar, {0, -20}, {84, 20});
        equipment.AddComponent<Row>();
        for (int slot = 0; slot < 3; ++slot) {
            // All slots are added at the same position; spreading them out is left to the Row.
            add(equipment, {0, 0}, {20, 20}).AddComponent<Image>().SetSprite(icon);
        }
    }
}

} // namespace Testing
