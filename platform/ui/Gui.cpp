/*
 * Rebuilds a flat list of plates and texts in each frame by calling every enabled overlay, then
 * answers hit tests and draws from that list. Controls keep no objects of their own: a click is
 * worked out from the press position, the size of the box pressed and whether the pointer was
 * dragged. Areas arrive in units with y down and are stored in pixels with y up. Items point into
 * mBlocks, so both are renewed together in Run.
 */
#include "platform/ui/Gui.h"

#include <algorithm>

#include "platform/graphics/Window.h"
#include "platform/input/Input.h"
#include "platform/scene/Guarded.h"
#include "platform/ui/drawing/Sprite.h"

namespace Platform {
namespace {

constexpr float FONT_SIZE = 12;
constexpr float PADDING = 4;
constexpr float UNITS_PER_NOTCH = 45;
/// In pixels.
constexpr float DRAG_THRESHOLD = 6;
constexpr Color VIEW_COLOR{0.02F, 0.02F, 0.05F, 0.85F};
constexpr Color CONTROL_COLOR{0.16F, 0.18F, 0.26F, 0.92F};
constexpr Color HOVERED_COLOR{0.27F, 0.31F, 0.44F, 0.95F};
constexpr Color CHECKED_COLOR{0.35F, 0.85F, 0.35F};

std::vector<Weak<GuiOverlay>> overlays;

} // namespace

void GuiOverlay::OnEnable() {
    overlays.emplace_back(this);
}

void GuiOverlay::OnDisable() {
    std::erase(overlays, this);
}

void Gui::Run() {
    if (Input::WasPointerPressed()) {
        mPressPosition = Input::PointerPosition();
        mHasDragged = false;
    }
    // Once set, this holds until the next press, so dragging away and back does not count as a
    // click.
    mHasDragged = mHasDragged || glm::distance(Input::PointerPosition(), mPressPosition) > DRAG_THRESHOLD;
    mItems.clear();
    mBlocksUsed = 0;
    // Goes through a copy, since OnGui may enable or disable overlays and so change the list.
    for (const Weak<GuiOverlay>& overlay : std::vector(overlays)) {
        if (overlay) {
            mScale = 1;
            RunGuarded(overlay->Name(), [&] { overlay->OnGui(*this); });
        }
    }
    mBlocks.resize(mBlocksUsed);
    if (Input::WasPointerPressed()) {
        // Searched after the overlays have run, so the press is matched with this frame's
        // controls. A press on nothing leaves an empty box.
        const Item* const pressed = ItemAt(mPressPosition);
        mPressedBox = pressed != nullptr ? pressed->Clip : Box{};
    }
}

GuiPointer Gui::Pointer() const {
    const Vec2 position = Input::PointerPosition();
    // On a screen 720 high at scale 2, a pointer at y 700 is at (720 - 700) / 2 = 10 units from
    // the top.
    GuiPointer pointer{.Position = Vec2(position.x, static_cast<float>(Screen::Size().y) - position.y) / mScale,
                       .Movement = Input::PointerMovement() * Vec2(1, -1) / mScale};
    // A press takes precedence over movement in the same frame, and a pointer held still reports
    // None.
    if (Input::WasPointerPressed()) {
        pointer.Action = GuiPointer::EAction::Press;
    } else if (Input::IsPointerDown() && pointer.Movement != Vec2(0)) {
        pointer.Action = GuiPointer::EAction::Drag;
    }
    return pointer;
}

bool Gui::Button(const GuiArea& area, std::string_view label) {
    const Box box = ToScreen(area);
    AddControlPlate(box);
    mItems.push_back({box, box, Colors::WHITE, &NextBlock(label, {0.5F, 0.5F})});
    return IsClicked(box);
}

bool Gui::Toggle(const GuiArea& area, std::string_view label, bool isOn) {
    const Box box = ToScreen(area);
    // In an area 20 high the mark is 20 - 12 = 8 wide and sits 6 in from the left and top.
    const float side = area.Size.y - 3 * PADDING;
    // A click flips the state before the mark is added, so the new state shows in this same frame.
    isOn = isOn != IsClicked(box);
    AddControlPlate(box);
    AddPlate(ToScreen({area.Position + (area.Size.y - side) / 2, Vec2(side)}), isOn ? CHECKED_COLOR : Colors::BLACK);
    // The text comes last and has the whole box as its clip, so ItemAt finds the full control even
    // over the mark. IsClicked depends on that size.
    mItems.push_back({box.Inset({.Left = box.Size().y}), box, Colors::WHITE, &NextBlock(label, {0, 0.5F})});
    return isOn;
}

void Gui::BeginScroll(const GuiArea& area, Vec2 position) {
    const Box box = ToScreen(area);
    const float notches = box.Contains(Input::PointerPosition()) ? Input::Wheel().y : 0;
    mView = area;
    // Only the top is limited here; the content's height is not known until EndScroll.
    mScrolled = std::max(0.0F, position.y - notches * UNITS_PER_NOTCH);
    mListed = PADDING;
    mIsViewFull = false;
    AddPlate(box, VIEW_COLOR);
}

bool Gui::Label(std::string_view text, Color color) {
    const float width = mView.Size.x - 2 * PADDING;
    TextBlock& block = NextBlock(text, {0, 1});
    // The block's font is scaled to pixels, so the width goes in as pixels and the height is
    // brought back to units.
    const float height = block.HeightAt(width * mScale) / mScale;
    // A label wholly above the view is not listed, but its height still counts towards the
    // position of the next.
    if (mListed + height > mScrolled) {
        const GuiArea area{mView.Position + Vec2(PADDING, mListed - mScrolled), {width, height}};
        mItems.push_back({ToScreen(area), ToScreen(mView), color, &block});
    }
    mListed += height + PADDING;
    mIsViewFull = mListed - mScrolled > mView.Size.y;
    return !mIsViewFull;
}

Vec2 Gui::EndScroll() {
    // A full view may have stopped the list early, so its position is kept. Otherwise the whole
    // content is known: 300 listed in a view of 200 brings a position of 150 back to 100.
    return {0, mIsViewFull ? mScrolled : std::max(0.0F, mListed - mView.Size.y)};
}

const Gui::Item* Gui::ItemAt(Vec2 screenPoint) const {
    // Tests the clip and not the area, so the part of a label scrolled out of its view catches
    // nothing.
    const auto item =
        std::find_if(mItems.rbegin(), mItems.rend(), [&](const Item& at) { return at.Clip.Contains(screenPoint); });
    return item == mItems.rend() ? nullptr : &*item;
}

void Gui::Draw(DrawList& list) {
    for (const Item& item : mItems) {
        const Placement placement{.Clip = item.Clip};
        if (item.Text != nullptr) {
            item.Text->Draw(list, item.Area, {.Color = ToPixel(item.Tint)}, placement);
        } else {
            DrawSprite(list, {.Area = item.Area, .Tint = item.Tint}, placement);
        }
    }
}

Box Gui::ToScreen(const GuiArea& area) const {
    // On a screen 720 high at scale 2, an area at y 10 with height 20 has its bottom at 720 - 60 =
    // 660.
    const float bottom = static_cast<float>(Screen::Size().y) - (area.Position.y + area.Size.y) * mScale;
    return Box::FromSize({area.Position.x * mScale, bottom}, area.Size * mScale);
}

bool Gui::IsClicked(const Box& box) const {
    // The sizes may differ by less than a pixel. A larger or smaller item on top at the press
    // therefore keeps the click from this control.
    return Input::WasPointerReleased() && !mHasDragged && box.Contains(mPressPosition) &&
           glm::distance(box.Size(), mPressedBox.Size()) < 1;
}

void Gui::AddPlate(const Box& box, Color color) {
    mItems.push_back({box, box, color});
}

void Gui::AddControlPlate(const Box& box) {
    const bool isHovered = Input::IsPointerPresent() && box.Contains(Input::PointerPosition());
    AddPlate(box, Colors::BLACK.WithAlpha(CONTROL_COLOR.A));
    // The inset leaves a one-pixel black outline.
    AddPlate(box.Inset({1, 1, 1, 1}), isHovered ? HOVERED_COLOR : CONTROL_COLOR);
}

TextBlock& Gui::NextBlock(std::string_view text, Vec2 align) {
    if (mBlocksUsed == mBlocks.size()) {
        // A deque that grows at its end leaves its elements in place, so the pointers in earlier
        // items stay valid.
        mBlocks.emplace_back();
    }
    TextBlock& block = mBlocks[mBlocksUsed++];
    block.Set(text, {.Size = FONT_SIZE * mScale, .Align = align, .HasTags = false});
    return block;
}

} // namespace Platform
