/*
 * Turns the pointer's state into calls on listeners, once for each `Route`. Hovering is settled
 * first, then a press, a drag or a release, and the wheel last. The nodes and listeners found by a
 * press are remembered weakly until the release, because a listener may end them in between. Lists
 * that are finished with are emptied before their listeners hear of it.
 */
#include "platform/ui/pointer/PointerRouter.h"

#include <algorithm>
#include <utility>

#include "platform/input/Input.h"
#include "platform/scene/Guarded.h"

namespace Platform {
namespace {

using Listeners = std::vector<Weak<Component>>;

/// In units: a hand is never quite still during a click.
constexpr float DRAG_THRESHOLD = 8;

// A drag listener that declines counts as absent, so the search climbs past it to the next node.
template <class Listener>
bool Listens(Component& component) {
    const auto* listener = component.IsRunning() ? dynamic_cast<Listener*>(&component) : nullptr;
    if constexpr (std::is_same_v<Listener, DragListener>) {
        return listener != nullptr && listener->TakesDrag();
    }
    return listener != nullptr;
}

template <class Listener>
void Collect(const Node& node, Listeners& listeners) {
    for (const auto& component : node.Components()) {
        if (Listens<Listener>(*component)) {
            listeners.emplace_back(component.get());
        }
    }
}

// Stops at the first node that has a listener, so the whole list belongs to one node and `NodeOf`
// can read it off the front entry.
template <class Listener>
Listeners FindNearest(Node* node) {
    Listeners listeners;
    for (; node != nullptr && listeners.empty(); node = node->Parent()) {
        Collect<Listener>(*node, listeners);
    }
    return listeners;
}

Node* NodeOf(const Listeners& listeners) {
    return listeners.empty() || !listeners.front() ? nullptr : &listeners.front()->GetNode();
}

template <class Listener, class Parameter, class Argument>
void Tell(const Listeners& listeners, void (Listener::*method)(Parameter), const Argument& argument) {
    for (const Weak<Component>& component : listeners) {
        // Tested right before the call, as a listener earlier in the list may have ended this one.
        if (component) {
            RunGuarded("a pointer listener", [&] { (dynamic_cast<Listener&>(*component).*method)(argument); });
        }
    }
}

Listeners Without(Listeners listeners, const Listeners& others) {
    std::erase_if(listeners,
                  [&](const Weak<Component>& listener) { return std::ranges::count(others, listener) != 0; });
    return listeners;
}

} // namespace

void PointerRouter::Route(Node* hit, float scale) {
    // Any listener may end the node that was hit.
    const Weak<Node> target = hit;
    mEvent.Position = Input::PointerPosition();
    mEvent.Movement = Input::PointerMovement();
    Hover(hit);
    if (Input::WasPointerPressed()) {
        // Taken from the weak reference, because the hover listeners have run since `hit` was
        // passed in.
        Press(target.Get());
    } else if (Input::IsPointerDown()) {
        Drag(scale);
    } else if (Input::WasPointerReleased()) {
        Release(target.Get());
    }
    if (Input::Wheel() != Vec2(0)) {
        Tell(FindNearest<WheelListener>(target.Get()), &WheelListener::OnWheel, Input::Wheel());
    }
}

void PointerRouter::Hover(Node* hit) {
    Listeners hovered;
    for (Node* node = hit; node != nullptr; node = node->Parent()) {
        Collect<HoverListener>(*node, hovered);
    }
    if (hovered != mHovered) {
        // The new list is in place before the calls. A listener in both lists hears nothing, and
        // exits come before enters.
        const Listeners before = std::exchange(mHovered, hovered);
        Tell(Without(before, hovered), &HoverListener::OnPointerExit, mEvent);
        Tell(Without(hovered, before), &HoverListener::OnPointerEnter, mEvent);
    }
}

void PointerRouter::Press(Node* hit) {
    mEvent.PressPosition = mEvent.Position;
    mDragSource = hit;
    mClickTarget = NodeOf(FindNearest<ClickListener>(hit));
    mPressed = FindNearest<PressListener>(hit);
    Tell(mPressed, &PressListener::OnPointerDown, mEvent);
}

void PointerRouter::Drag(float scale) {
    // The threshold is in units and the positions are in pixels: at a scale of 2 the pointer has
    // to move 16 pixels.
    if (mDragSource && glm::distance(mEvent.Position, mEvent.PressPosition) >= DRAG_THRESHOLD * scale) {
        // Clearing the source makes this happen once for a press, even if no listener takes the
        // drag. The search starts at the pressed node, wherever the pointer is by now.
        mDragged = FindNearest<DragListener>(std::exchange(mDragSource, nullptr).Get());
        if (Node* const dragged = NodeOf(mDragged)) {
            // A drag takes click and press away from other nodes, but a node that is itself
            // dragged keeps both.
            if (mClickTarget != dragged) {
                mClickTarget = nullptr;
            }
            if (NodeOf(mPressed) != dragged) {
                EndPress();
            }
            Tell(mDragged, &DragListener::OnBeginDrag, mEvent);
        }
    }
    if (mEvent.Movement != Vec2(0)) {
        Tell(mDragged, &DragListener::OnDrag, mEvent);
    }
}

void PointerRouter::Release(Node* hit) {
    const Listeners clicked = FindNearest<ClickListener>(hit);
    // Press and release are compared after climbing, so they may hit two different children of one
    // button and still click it. This is settled before the listeners below run and `mClickTarget`
    // is cleared.
    const bool isClick = mClickTarget && mClickTarget == NodeOf(clicked);
    mClickTarget = nullptr;
    mDragSource = nullptr;
    EndPress();
    if (isClick) {
        Tell(clicked, &ClickListener::OnPointerClick, mEvent);
    }
    // Comes last, so a click listener runs while the drag has not yet ended.
    Tell(std::exchange(mDragged, {}), &DragListener::OnEndDrag, mEvent);
}

void PointerRouter::EndPress() {
    Tell(std::exchange(mPressed, {}), &PressListener::OnPointerUp, mEvent);
}

} // namespace Platform
