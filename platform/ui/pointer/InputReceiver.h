#pragma once

#include "platform/ui/RectPart.h"

namespace Platform {

/// The switch for a layout's input. While it is disabled, the pointer passes through its node and all below it, and no
/// text field there keeps the focus.
class InputReceiver final : public RectPart {
protected:
    bool AdmitsPointer() const override { return IsEnabled(); }
};

/// Makes a rectangle catch the pointer without showing anything.
class HitArea final : public RectPart {
protected:
    bool CatchesPointer() const override { return true; }
};

} // namespace Platform
