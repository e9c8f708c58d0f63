#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace Game {

/// Draws the battle's tiles in every frame, those that are blocked or occupied in red.
class BattleDebugHexMapRenderer final : public Platform::Component {
public:
    bool IsMarkColors = true;

    static constexpr auto Fields() {
        return std::tuple{Quarn::Field{"IsMarkColors", &BattleDebugHexMapRenderer::IsMarkColors}};
    }

protected:
    void OnUpdate() override;

private:
    int64_t mUpdateFrame = -1;
};

} // namespace Game
