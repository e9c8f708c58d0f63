#pragma once

#include "platform/Color.h"
#include "platform/ui/RectPart.h"

namespace Platform {

/// The base of what shows in a rectangle in a colour: an image, a raw image, a text.
class Graphic : public RectPart {
public:
    static constexpr auto Fields() {
        return std::tuple{Field{"Color", &Graphic::mColor}, Field{"CatchesPointer", &Graphic::mCatchesPointer}};
    }

    Platform::Color Color() const { return mColor; }
    void SetColor(Platform::Color color) { mColor = color; }

    /// The whole rectangle catches, also where the graphic is clear.
    bool CatchesPointer() const override { return mCatchesPointer; }
    void SetCatchesPointer(bool catchesPointer) { mCatchesPointer = catchesPointer; }

private:
    Platform::Color mColor = Colors::WHITE;
    bool mCatchesPointer = true;
};

} // namespace Platform
