#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/map/HexMapPos.h"
#include "battle/core/BattleFwd.h"
#include "platform/scene/Node.h"

namespace Game {

class BattleActorView;

/// Turns the pointer on the battlefield into commands. A press holds an actor, a release in place opens its details,
/// and in a rest a move drags one's own hero to another tile or onto the sell area.
class BattleObjectRaycaster {
public:
    static constexpr uint8_t ACTOR_LAYER = 6;
    static constexpr uint8_t GROUND_LAYER = 7;
    static constexpr uint32_t ACTOR_MASK = 1U << ACTOR_LAYER;
    static constexpr uint32_t GROUND_MASK = 1U << GROUND_LAYER;

    /// Runs when a hold ends.
    std::function<void()> OnClearCallback;
    /// What is held: an actor's view, or a model that the bench puts here and that then follows the pointer.
    Quarn::Weak<Platform::Node> Target;
    /// The tile under the dragging pointer, which may lie off the map.
    std::optional<Quarn::HexMapPos> MapPos;
    Platform::Vec2 DownPoint{0};
    bool IsDragging = false;

    /// The tile under a screen point, on the map or not. With `containActor`, a body in the way gives its own tile.
    static std::optional<Quarn::HexMapPos> TryScreenPosToHexMap(bool containActor, Platform::Vec2 screenPoint);
    /// The actor on the tile, or null.
    static Battle::BattleObject* FindObjectView(Quarn::HexMapPos tile);

    /// In every frame of a battle that is not paused.
    void Update();
    /// Ends any hold, also one whose target is gone.
    void Clear();

private:
    /// Null for a model from the bench.
    BattleActorView* HeldView() const;

    void OnPress();
    void OnHold();
    void OnDragStart();
    void OnDragging();
    void OnDragEnd();
    void OnClick();
};

} // namespace Game
