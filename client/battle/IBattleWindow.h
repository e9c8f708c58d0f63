#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

/// What the battlefield input needs of the battle window, which implements it.
class IBattleWindow {
public:
    /// The one button of a details box.
    struct BoxButton {
        /// Empty for a box without a button.
        std::string Label;
        std::function<void()> OnPress;
    };

    virtual void ShowSellArea(uint32_t actorSid, uint8_t star) = 0;
    /// True when the area was showing and the pointer is inside it.
    virtual bool HideSellArea() = 0;
    virtual void PlayDropSound() = 0;
    /// Opens the live details of an actor in the scene.
    virtual void OpenActorBox(uint32_t actorSid, uint32_t actorUid, BoxButton button) = 0;

protected:
    ~IBattleWindow() = default;
};

} // namespace Game
