/*
 * Works out where nodes of the interface land on the screen and how big they are. `Place` turns an
 * area of the parent into `mPlace`, measuring the content where a length is fitted to it.
 * `Arrange` then combines `mPlace` with the parent's placement into `mPlacement` and goes on to
 * the children, so `Place` has to come first. Drawing and pointer tests read what the last
 * `Arrange` left behind. The node's parts and layout are cached, and `FindParts` renews them when
 * they are out of date.
 */
#include "platform/ui/Rect.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/layout/Layout.h"

namespace Platform {
namespace {

using EKind = Length::EKind;

// The comparison is negated so that a determinant that is not a number counts as flat too.
bool IsFlat(const Mapping& mapping) {
    constexpr float SMALLEST_AREA = 1e-8F;
    return !(std::abs(mapping.Determinant()) > SMALLEST_AREA);
}

// With contradictory limits the lower one wins: a length of 50 between 80 and 60 gives 80.
float Limit(float length, float least, float most) {
    return std::max(least, std::min(length, most));
}

} // namespace

Rect& RectPart::GetRect() const {
    if (!mRect) {
        mRect = &Rect::Of(GetNode());
    }
    return *mRect;
}

Rect& Rect::Of(Node& node) {
    // This runs for every node in every frame, and comparing types costs a fraction of a cast.
    for (const auto& owner : node.Components()) {
        if (Component& component = *owner; typeid(component) == typeid(Rect)) {
            return static_cast<Rect&>(component);
        }
    }
    return node.AddComponent<Rect>();
}

template <class Visitor>
void Rect::ForEachEnabledPart(Visitor&& visit) {
    FindParts();
    for (const Weak<RectPart>& part : mParts) {
        if (part->IsEnabled()) {
            visit(*part);
        }
    }
}

void Rect::FindParts() {
    const auto& components = GetNode().Components();
    // Replacing one part with another leaves the count equal, but the expired reference still
    // forces a new search.
    if (components.size() == mComponentCount && std::ranges::none_of(mParts, &Weak<RectPart>::IsExpired)) {
        return;
    }
    const std::vector<RectPart*> parts = GetNode().FindComponents<RectPart>();
    mParts.assign(parts.begin(), parts.end());
    std::erase(mParts, nullptr);
    mLayout = GetNode().FindComponent<Layout>();
    mComponentCount = components.size();
}

Layout* Rect::ActiveLayout() {
    FindParts();
    return mLayout != nullptr && mLayout->IsEnabled() ? mLayout : nullptr;
}

Vec2 Rect::ActualSize() const {
    return {Size.Width.Kind == EKind::Fixed ? Size.Width.Value : mPlace.Size().x,
            Size.Height.Kind == EKind::Fixed ? Size.Height.Value : mPlace.Size().y};
}

bool Rect::IsShown() const {
    return Canvas::Current() != nullptr && mShownInPass == Canvas::Pass() && GetNode().IsActiveInScene();
}

Box Rect::ScreenBox() const {
    return mPlacement.ToScreen.Bounds(LocalBox()).Intersection(mPlacement.Clip);
}

std::optional<Vec2> Rect::ScreenToLocal(Vec2 screenPoint) const {
    if (IsFlat(mPlacement.ToScreen)) {
        return std::nullopt;
    }
    return mPlacement.ToScreen.Inverse().Point(screenPoint);
}

// With a `Zoom` of 0.9 and a centred pivot, a point 48 units from the middle of a button 100 wide
// comes back as 53.3, outside its half of 50. Multiplied by the zoom it is 48 again, and inside.
bool Rect::ContainsScreenPoint(Vec2 screenPoint) const {
    const std::optional<Vec2> local = ScreenToLocal(screenPoint);
    // Without the zoom, or a button that dips could slip away from the pointer that presses it.
    return local && LocalBox().Contains(*local * Zoom);
}

bool Rect::IsInputOn() {
    FindParts();
    if (!std::ranges::all_of(mParts, [](const Weak<RectPart>& part) { return part->AdmitsPointer(); })) {
        return false;
    }
    Rect* const parent = GetNode().Parent() != nullptr ? GetNode().Parent()->FindComponent<Rect>() : nullptr;
    return parent == nullptr || parent->IsInputOn();
}

// The limits bind only a width that is not fixed: one fixed at 500 with margins of 10 on both
// sides wants 520, even if `MaxSize.x` is 300.
float Rect::WantedWidth() {
    const bool isFixed = Size.Width.Kind == EKind::Fixed;
    return (isFixed ? Size.Width.Value : Limit(ContentWidth(), MinSize.x, MaxSize.x)) + Margin.Total().x;
}

float Rect::WantedHeight(float availableWidth) {
    if (Size.Height.Kind == EKind::Fixed) {
        return Size.Height.Value + Margin.Total().y;
    }
    const float width = WidthIn(availableWidth - Margin.Total().x);
    return Limit(ContentHeight(width), MinSize.y, MaxSize.y) + Margin.Total().y;
}

float Rect::WidthIn(float room) {
    if (Size.Width.Kind == EKind::Fixed) {
        return Size.Width.Value;
    }
    return Limit(Size.Width.Kind == EKind::Fit ? ContentWidth() : room, MinSize.x, MaxSize.x);
}

float Rect::ContentWidth() {
    float width = 0;
    ForEachEnabledPart([&](RectPart& part) { width = std::max(width, part.NaturalWidth()); });
    // Without a layout the items all lie in the same area, so the largest counts and not the sum.
    if (ActiveLayout() == nullptr) {
        ForEachItem([&](Rect& item) { width = std::max(width, item.WantedWidth()); });
    }
    return width;
}

float Rect::ContentHeight(float width) {
    float height = 0;
    ForEachEnabledPart([&](RectPart& part) { height = std::max(height, part.NaturalHeight(width)); });
    if (ActiveLayout() == nullptr) {
        ForEachItem([&](Rect& item) { height = std::max(height, item.WantedHeight(width)); });
    }
    return height;
}

void Rect::Place(const Box& area) {
    const Box inner = area.Inset(Margin);
    Vec2 size(WidthIn(inner.Size().x), Size.Height.Value);
    if (Size.Height.Kind != EKind::Fixed) {
        size.y = Limit(Size.Height.Kind == EKind::Fit ? ContentHeight(size.x) : inner.Size().y, MinSize.y, MaxSize.y);
    }
    // `At.Share` picks a point in the area and the matching one in the rectangle. In an area from
    // 0 to 100, a width of 40 spans 30 to 70 at a share of 0.5, and 60 to 100 at 1, before `Pos`
    // is added.
    mPlace = Box::FromSize(inner.PointAt(At.Share) - size * At.Share + Pos, size);
}

Mapping Rect::MappingToScreen(const Placement& parent) const {
    const Node& node = GetNode();
    const Vec2 scale = Vec2(node.LocalScale()) * Zoom;
    Mapping local{{scale.x, 0}, {0, scale.y}, mPlace.PointAt(Pivot.Share) + Vec2(node.LocalPosition())};
    if (node.LocalRotation() != NO_ROTATION) {
        // Dropping the third coordinate flattens a turn out of the plane: 60 degrees about the
        // vertical axis halve the width.
        local.AxisX = Vec2(node.LocalRotation() * Vec3(local.AxisX, 0));
        local.AxisY = Vec2(node.LocalRotation() * Vec3(local.AxisY, 0));
    }

    Mapping toScreen = parent.ToScreen.After(local);
    // Edges are sharp when they lie between pixels. While something grows or turns, rounding would only make it shake.
    if (toScreen.IsUpright() && toScreen.AxisX.x == parent.RestingScale) {
        const Vec2 corner = toScreen.Point(LocalBox().Min);
        // Only the origin moves, by half a pixel at most: a corner at 10.3 goes to 10, one at 20.7
        // to 21.
        toScreen.Origin += glm::floor(corner + 0.5F) - corner;
    }
    return toScreen;
}

void Rect::Arrange(const Placement& parent, std::vector<Weak<Rect>>& shown) {
    mPlacement = parent;
    mPlacement.ToScreen = MappingToScreen(parent);
    ForEachEnabledPart([&](RectPart& part) { part.AffectTree(mPlacement); });
    // Tested after `AffectTree`, which may have changed the alpha or the mapping. Leaving here
    // skips everything below too, and the old pass numbers mark it as not shown.
    if (IsFlat(mPlacement.ToScreen) || mPlacement.Alpha <= 0) {
        return;
    }
    mShownInPass = Canvas::Pass();
    if (!mParts.empty()) {
        shown.emplace_back(this);
    }
    ArrangeChildren(shown);
}

void Rect::ArrangeChildren(std::vector<Weak<Rect>>& shown) {
    Placement placement = mPlacement;
    Box area = LocalBox();
    ForEachEnabledPart([&](RectPart& part) { part.AffectChildren(placement, area); });
    Layout* const layout = ActiveLayout();
    if (layout != nullptr) {
        layout->PlaceItems(area.Inset(layout->Padding));
    }
    for (const auto& child : GetNode().Children()) {
        if (child->IsActive()) {
            Rect& rect = Of(*child);
            // The items of an active layout were left to `PlaceItems`. Floating ones get the whole
            // box, not the area that the parts may have narrowed.
            if (rect.IsFloating || layout == nullptr) {
                rect.Place(rect.IsFloating ? LocalBox() : area);
            }
            rect.Arrange(placement, shown);
        }
    }
}

void Rect::Draw(DrawList& list) {
    const Box box = LocalBox();
    ForEachEnabledPart([&](RectPart& part) { part.Draw(list, box, mPlacement); });
}

bool Rect::Catches(Vec2 screenPoint) {
    bool isSolid = false;
    ForEachEnabledPart([&](RectPart& part) { isSolid = isSolid || part.CatchesPointer(); });
    // The placement dates from the last `Arrange`, so a node switched off or doomed since then is
    // ruled out here. `IsInputOn` climbs the tree and comes last.
    return isSolid && mPlacement.Clip.Contains(screenPoint) && ContainsScreenPoint(screenPoint) &&
           GetNode().IsActiveInScene() && !IsDoomed() && IsInputOn();
}

} // namespace Platform
