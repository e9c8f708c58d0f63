#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/ui/RectPart.h"
#include "platform/ui/layout/Measures.h"

namespace Platform {

class Layout;

/// The place of a node below the canvas, in units of the design size with y pointing up. The rectangle lies in its
/// parent's, less `Margin`, so that the `At` points of both meet, and is then moved by `Pos`. A node without this
/// component gets one, which fills the parent.
///
/// The node's own position, scale and roll apply on top of that place, about `Pivot`. So for a rectangle at the centre
/// of its parent, the node's local position is a local point of the parent.
class Rect final : public Component {
public:
    static constexpr std::string_view MAIN_FIELD = "Size";

    Extent Size;
    Anchor At;
    Vec2 Pos{0};
    Insets Margin;
    /// The origin of the rectangle's local points.
    Anchor Pivot;
    Vec2 MinSize{0};
    Vec2 MaxSize{std::numeric_limits<float>::max()};
    /// Takes no part in the parent's row, column, grid, scrolling or fitting.
    bool IsFloating = false;
    /// A scale for a widget's own feedback, which leaves the node's scale to animations.
    float Zoom = 1;

    static constexpr auto Fields() {
        return std::tuple{Field{"Size", &Rect::Size},       Field{"At", &Rect::At},
                          Field{"Pos", &Rect::Pos},         Field{"Margin", &Rect::Margin},
                          Field{"Pivot", &Rect::Pivot},     Field{"MinSize", &Rect::MinSize},
                          Field{"MaxSize", &Rect::MaxSize}, Field{"IsFloating", &Rect::IsFloating}};
    }

    /// The node's rectangle, which is added if it has none.
    static Rect& Of(Node& node);

    void SetSize(Vec2 size) { Size = {Length::Fixed(size.x), Length::Fixed(size.y)}; }

    // What the canvas last made of it

    /// A fixed length counts at once, even for a rectangle that has never been shown.
    Vec2 ActualSize() const;
    Box LocalBox() const { return Box::FromSize(-ActualSize() * Pivot.Share, ActualSize()); }
    /// Whether it was arranged in the last frame: active, and neither scaled nor faded to nothing.
    bool IsShown() const;
    /// In pixels; the part that clipping leaves.
    Box ScreenBox() const;
    /// Absent when the rectangle has never been arranged, or is scaled to nothing.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    /// Whether no input receiver at or above this node is switched off.
    bool IsInputOn();

    // For layouts

    /// The size that the rectangle asks for, its margins included.
    float WantedWidth();
    float WantedHeight(float availableWidth);
    /// The size that its items and parts need.
    float ContentWidth();
    float ContentHeight(float width);
    /// Gives it its place in an area of the parent.
    void Place(const Box& area);

    /// Visits the active children that do not float, in order.
    template <class Visitor>
    void ForEachItem(Visitor&& visit) const {
        for (const auto& child : GetNode().Children()) {
            if (child->IsActive()) {
                if (Rect& rect = Of(*child); !rect.IsFloating) {
                    visit(rect);
                }
            }
        }
    }

private:
    friend class Canvas;

    void Arrange(const Placement& parent, std::vector<Weak<Rect>>& shown);
    void ArrangeChildren(std::vector<Weak<Rect>>& shown);
    Mapping MappingToScreen(const Placement& parent) const;
    float WidthIn(float room);
    void Draw(DrawList& list);
    bool Catches(Vec2 screenPoint);

    void FindParts();
    Layout* ActiveLayout();
    template <class Visitor>
    void ForEachEnabledPart(Visitor&& visit);

    /// In the parent's local space, before the node's transform.
    Box mPlace;
    Placement mPlacement{.ToScreen = Mapping::Scaling(0)};
    uint64_t mShownInPass = 0;

    std::vector<Weak<RectPart>> mParts;
    Layout* mLayout = nullptr;
    size_t mComponentCount = 0;
};

} // namespace Platform
