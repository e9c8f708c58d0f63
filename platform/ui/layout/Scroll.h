#pragma once

#include "platform/Maths.h"
#include "platform/ui/RectPart.h"
#include "platform/ui/drawing/Sprite.h"
#include "platform/ui/pointer/PointerListeners.h"

namespace Platform {

/// Shows the node's children only inside its rectangle, and lets the pointer reach them only there.
class Clip : public RectPart {
public:
    static constexpr std::string_view MAIN_FIELD = "Inset";

    /// Keeps the children off a frame that the node itself draws.
    Insets Inset;

    static constexpr auto Fields() { return std::tuple{Field{"Inset", &Clip::Inset}}; }

protected:
    void AffectChildren(Placement& placement, Box& area) override;
};

/// A clip whose children get all the length that they need, which the player moves by wheel or by dragging. It goes on
/// the same node as the row, column or grid. While everything fits, it takes no drag, so no click is lost to it.
class Scroll final : public Clip, public DragListener, public WheelListener {
public:
    bool IsHorizontal = false;
    /// Shows the position along the right or the bottom edge; a plain bar without it.
    AssetRef<Sprite> Thumb;

    static constexpr auto Fields() {
        return std::tuple_cat(Clip::Fields(),
                              std::tuple{Field{"IsHorizontal", &Scroll::IsHorizontal}, Field{"Thumb", &Scroll::Thumb}});
    }

    /// How far the content is moved from its start.
    float Offset() const { return mOffset; }
    /// It is limited to the content's length when that is next arranged.
    void SetOffset(float offset);

    bool TakesDrag() const override { return mRange > 0; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(Vec2 notches) override;

protected:
    void OnUpdate() override;
    void OnDisable() override;
    void AffectChildren(Placement& placement, Box& area) override;
    void Draw(DrawList& list, const Box& box, const Placement& placement) override;
    bool CatchesPointer() const override { return true; }

private:
    Box Track() const;
    float ThumbLength() const;

    float mOffset = 0;
    /// By how much the content is longer than the rectangle.
    float mRange = 0;
    /// In units a second.
    float mSpeed = 0;
    float mDraggedThisFrame = 0;
    /// What a unit of the pointer's way adds to the offset; 0 while nothing is dragged.
    float mDragFactor = 0;
};

} // namespace Platform
