#pragma once

#include <vector>

#include "platform/scene/Node.h"
#include "platform/ui/pointer/PointerListeners.h"

namespace Platform {

/// Turns the pointer's state in each frame into events for listeners. A listener may end any node, its own included,
/// and one that throws does not keep the others from hearing.
class PointerRouter {
public:
    /// `hit` is the topmost node that catches the pointer, or null; `scale` the number of pixels to a unit.
    void Route(Node* hit, float scale);

private:
    using Listeners = std::vector<Weak<Component>>;

    void Hover(Node* hit);
    void Press(Node* hit);
    void Drag(float scale);
    void Release(Node* hit);
    void EndPress();

    PointerEvent mEvent;
    Listeners mHovered;
    Listeners mPressed;
    Listeners mDragged;
    /// The node that was pressed, until the pointer has moved far enough for a drag.
    Weak<Node> mDragSource;
    Weak<Node> mClickTarget;
};

} // namespace Platform
