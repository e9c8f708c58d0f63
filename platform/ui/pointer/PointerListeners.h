#pragma once

#include <glm/vec2.hpp>

/// What a component implements to hear of the pointer. An event starts at the topmost node that catches the pointer and
/// climbs to the first one with a running listener of its kind, where every such listener gets it.
namespace Platform {

/// In pixels of the screen.
struct PointerEvent {
    glm::vec2 Position{0};
    /// Since the previous event of a drag.
    glm::vec2 Movement{0};
    glm::vec2 PressPosition{0};
};

class ClickListener {
public:
    /// After a press and a release on the same node, unless a drag of another node came between.
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~ClickListener() = default;
};

class PressListener {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    /// Follows every down while the listener exists: on release, wherever that is, or when another node takes the drag.
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~PressListener() = default;
};

/// Unlike the others, these events reach the listeners of the node under the pointer and of all above it, also while
/// something is dragged.
class HoverListener {
public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent& event) = 0;

protected:
    ~HoverListener() = default;
};

class DragListener {
public:
    /// False passes the drag on to the nodes above.
    virtual bool TakesDrag() const { return true; }

    /// When the pressed pointer has moved a few units.
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    /// Follows every beginning while the listener exists, and comes after the click.
    virtual void OnEndDrag(const PointerEvent& event) = 0;

protected:
    ~DragListener() = default;
};

class WheelListener {
public:
    virtual void OnWheel(glm::vec2 notches) = 0;

protected:
    ~WheelListener() = default;
};

} // namespace Platform
