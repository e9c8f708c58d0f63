#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/Maths.h"
#include "platform/scene/Component.h"
#include "platform/ui/text/TextBlock.h"

namespace Platform {

/// In the overlay's units, from the screen's top left corner with y pointing down.
struct GuiArea {
    Vec2 Position{0};
    Vec2 Size{0};

    bool Contains(Vec2 point) const { return Box::FromSize(Position, Size).Contains(point); }
};

struct GuiPointer {
    enum class EAction : uint8_t { None, Press, Drag };

    EAction Action = EAction::None;
    Vec2 Position{0};
    Vec2 Movement{0};
};

/// Plain controls for diagnostic overlays, stated anew in each frame by the running `GuiOverlay`s. They lie above the
/// whole canvas and take the pointer before it.
class Gui {
public:
    /// Pixels to a unit, for the calls that follow; 1 at the start of each overlay's pass.
    void SetScale(float scale) { mScale = scale; }
    /// What the pointer does in this frame.
    GuiPointer Pointer() const;

    /// Whether it was clicked: pressed and released inside, with no drag between.
    bool Button(const GuiArea& area, std::string_view label);
    /// The state after any click.
    bool Toggle(const GuiArea& area, std::string_view label, bool isOn);

    /// Opens a view whose labels follow each other downward, scrolled to `position` and further by the wheel.
    void BeginScroll(const GuiArea& area, Vec2 position);
    /// False once the view is full, so that a long list can stop there.
    bool Label(std::string_view text, Color color = Colors::WHITE);
    /// The position, kept within the content.
    Vec2 EndScroll();

    /// Runs this frame's pass of every overlay.
    void Run();
    bool Covers(Vec2 screenPoint) const { return ItemAt(screenPoint) != nullptr; }
    void Draw(DrawList& list);

private:
    /// A plate or a text, in pixels.
    struct Item {
        Box Area;
        Box Clip;
        Color Tint;
        TextBlock* Text = nullptr;
    };

    /// The topmost, or null.
    const Item* ItemAt(Vec2 screenPoint) const;
    Box ToScreen(const GuiArea& area) const;
    bool IsClicked(const Box& box) const;
    void AddPlate(const Box& box, Color color);
    void AddControlPlate(const Box& box);
    TextBlock& NextBlock(std::string_view text, Vec2 align);

    float mScale = 1;
    Vec2 mPressPosition{0};
    /// Of the topmost control there. One that follows the pointer is known again by its size.
    Box mPressedBox;
    bool mHasDragged = false;

    GuiArea mView;
    float mScrolled = 0;
    float mListed = 0;
    bool mIsViewFull = false;

    std::vector<Item> mItems;
    /// The nth text of a pass mostly is the nth of the last one, so the blocks are used in turn.
    std::deque<TextBlock> mBlocks;
    size_t mBlocksUsed = 0;
};

/// The base of components that draw with `Gui`.
class GuiOverlay : public Component {
protected:
    /// Once a frame, before the canvas gets the pointer.
    virtual void OnGui(Gui& gui) = 0;

    /// A class that overrides these calls them too.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Gui;
};

} // namespace Platform
