#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/drawing/DrawList.h"

namespace Platform {

class Rect;

/// The base of the components that give a node's rectangle its content: a picture, a text, an arrangement of its
/// children. The canvas asks them every frame, in the order of the node's components, so a changed field needs no
/// announcing. None of these calls may change the tree, and a disabled part gets only `AdmitsPointer`.
class RectPart : public Component {
public:
    Rect& GetRect() const;

protected:
    /// The size that the content needs, for a rectangle that is fitted to it.
    virtual float NaturalWidth() { return 0; }
    virtual float NaturalHeight(float /*width*/) { return 0; }

    /// Changes how the node and everything below it reach the screen.
    virtual void AffectTree(Placement& /*placement*/) {}
    /// Changes how the children reach the screen, and the area in which they are placed.
    virtual void AffectChildren(Placement& /*placement*/, Box& /*area*/) {}

    virtual void Draw(DrawList& /*list*/, const Box& /*box*/, const Placement& /*placement*/) {}

    /// Whether the pointer stops at this rectangle, instead of reaching what lies behind it.
    virtual bool CatchesPointer() const { return false; }
    /// False hides the node and everything below it from the pointer.
    virtual bool AdmitsPointer() const { return true; }

private:
    friend class Rect;

    mutable Weak<Rect> mRect;
};

} // namespace Platform
