/*
 * Moves clipped content by drag, thumb or wheel, and lets it coast. The input handlers change
 * `mOffset` or `mSpeed`, `OnUpdate` carries the speed over the frame, and `AffectChildren`
 * measures the range, limits the offset and shifts the children's area. Until that limit is
 * applied, the offset may lie outside the range.
 */
#include "platform/ui/layout/Scroll.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Time.h"
#include "platform/ui/Rect.h"

namespace Platform {
namespace {

/// The rate at which coasting slows down. Content that starts at speed v comes to rest after v / FRICTION.
constexpr float FRICTION = 10;
constexpr float UNITS_PER_NOTCH = 80;
/// How quickly the speed that a release hands on follows the drag, per second.
constexpr float SPEED_FOLLOWING = 25;
constexpr float THUMB_WIDTH = 7;
constexpr float SHORTEST_THUMB = 28;
/// A drag that starts this near the edge holds the thumb instead of the content.
constexpr float THUMB_REACH = 14;
constexpr Color PLAIN_THUMB{1, 1, 1, 0.35F};

} // namespace

void Clip::AffectChildren(Placement& placement, Box&) {
    // Intersecting with the clip from above means that a nested clip can narrow the visible part
    // but not widen it.
    placement.Clip = placement.Clip.Intersection(placement.ToScreen.Bounds(GetRect().LocalBox().Inset(Inset)));
}

void Scroll::SetOffset(float offset) {
    mOffset = offset;
    mSpeed = 0;
}

void Scroll::OnBeginDrag(const PointerEvent& event) {
    const Box track = Track();
    const Vec2 start = GetRect().ScreenToLocal(event.PressPosition).value_or(track.Max);
    const bool holdsThumb = IsHorizontal ? start.y < track.Min.y + THUMB_REACH : start.x > track.Max.x - THUMB_REACH;
    const float thumbTravel = track.Size()[IsHorizontal ? 0 : 1] - ThumbLength();
    // The thumb's way is scaled up to the content's, and the sign turns because the two move in
    // opposite directions. With a track of 300 and a range of 300 the thumb is 150 long and
    // travels 150, so the factor is -2. `OnEndDrag` tells a held thumb by this sign.
    mDragFactor = holdsThumb ? -mRange / std::max(thumbTravel, 1.0F) : 1;
    mSpeed = 0;
}

void Scroll::OnDrag(const PointerEvent& event) {
    // Both ends are converted, so the movement comes out in the node's own units.
    const std::optional<Vec2> to = GetRect().ScreenToLocal(event.Position);
    const std::optional<Vec2> from = GetRect().ScreenToLocal(event.Position - event.Movement);
    if (to && from) {
        mDraggedThisFrame = (IsHorizontal ? from->x - to->x : to->y - from->y) * mDragFactor;
        mOffset += mDraggedThisFrame;
    }
}

void Scroll::OnEndDrag(const PointerEvent&) {
    const bool heldThumb = mDragFactor < 0;
    if (heldThumb) {
        // A released thumb stops at once, while dragged content keeps its speed and coasts.
        mSpeed = 0;
    }
    mDragFactor = 0;
}

void Scroll::OnWheel(Vec2 notches) {
    // Coasting covers speed / `FRICTION`, so a notch of -1 adds a speed of 800 and moves vertical
    // content by about 80 units.
    mSpeed += (IsHorizontal ? notches.x - notches.y : -notches.y) * UNITS_PER_NOTCH * FRICTION;
}

void Scroll::OnUpdate() {
    constexpr float SLOWEST = 4;
    const float delta = Time::RealDelta();
    // Emptied each frame, so holding the pointer still before the release lets the speed die down.
    const float dragged = std::exchange(mDraggedThisFrame, 0);
    if (mDragFactor == 0) {
        const float slowed = mSpeed * std::exp(-FRICTION * delta);
        // The exact distance under exponential slowing, so the way covered does not depend on the
        // frame rate.
        mOffset += (mSpeed - slowed) / FRICTION;
        mSpeed = std::abs(slowed) > SLOWEST ? slowed : 0;
    } else if (delta > 0) {
        // The limit of 1 keeps a long frame from overshooting the drag's speed.
        mSpeed += (dragged / delta - mSpeed) * std::min(1.0F, SPEED_FOLLOWING * delta);
    }
}

void Scroll::OnDisable() {
    mSpeed = 0;
    mDragFactor = 0;
}

void Scroll::AffectChildren(Placement& placement, Box& area) {
    constexpr float TOLERANCE = 0.5F;
    Clip::AffectChildren(placement, area);
    const Vec2 size = area.Size();
    const float excess = IsHorizontal ? GetRect().ContentWidth() - size.x : GetRect().ContentHeight(size.x) - size.y;
    mRange = excess > TOLERANCE ? excess : 0;
    if (mOffset < 0 || mOffset > mRange) {
        // Goes through `SetOffset` so that coasting also ends at either end of the content.
        SetOffset(std::clamp(mOffset, 0.0F, mRange));
    }
    if (IsHorizontal) {
        area = Box{area.Min, area.Max + Vec2(mRange, 0)}.Moved({-mOffset, 0});
    } else {
        // The area grows downward by the range and moves up by the offset, so at the full offset
        // its bottom meets the rectangle's.
        area = Box{area.Min - Vec2(0, mRange), area.Max}.Moved({0, mOffset});
    }
}

Box Scroll::Track() const {
    return GetRect().LocalBox().Inset(Inset);
}

float Scroll::ThumbLength() const {
    const float shown = Track().Size()[IsHorizontal ? 0 : 1];
    return std::max(SHORTEST_THUMB, shown * shown / (shown + mRange));
}

void Scroll::Draw(DrawList& list, const Box&, const Placement& placement) {
    if (mRange <= 0) {
        return;
    }
    const float progress = mOffset / mRange;
    const Vec2 size = IsHorizontal ? Vec2(ThumbLength(), THUMB_WIDTH) : Vec2(THUMB_WIDTH, ThumbLength());
    const Vec2 at = IsHorizontal ? Vec2(progress, 0) : Vec2(1, 1 - progress);
    // The same share of track and thumb is laid together, which keeps the thumb inside the track
    // at both ends.
    const Box thumb = Box::FromSize(Track().PointAt(at) - size * at, size);
    DrawSprite(list, {.Picture = Thumb.get(), .Area = thumb, .Tint = Thumb ? Colors::WHITE : PLAIN_THUMB}, placement);
}

} // namespace Platform
