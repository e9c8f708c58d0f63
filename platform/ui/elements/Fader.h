#pragma once

#include <algorithm>

#include "platform/ui/RectPart.h"

namespace Platform {

/// Fades its node and everything below it. At an alpha of 0 they cost nothing, and the pointer passes through them.
class Fader final : public RectPart {
public:
    static constexpr std::string_view MAIN_FIELD = "Alpha";

    static constexpr auto Fields() { return std::tuple{Field{"Alpha", &Fader::mAlpha}}; }

    /// From 0 to 1, whatever it was set to.
    float Alpha() const { return std::min(std::max(0.0F, mAlpha), 1.0F); }
    void SetAlpha(float alpha) { mAlpha = alpha; }

protected:
    void AffectTree(Placement& placement) override { placement.Alpha *= Alpha(); }

private:
    float mAlpha = 1;
};

} // namespace Platform
