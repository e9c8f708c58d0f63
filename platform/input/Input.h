#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;

namespace Platform {

enum class ETouchPhase : uint8_t { Began, Moved, Held, Ended };

struct Touch {
    int64_t FingerId = 0;
    ETouchPhase Phase = ETouchPhase::Began;
    glm::vec2 Position{0};
};

/// What a key does to the text that is being edited.
enum class EEditKey : uint8_t {
    Insert,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Enter,
    Tab,
    BackTab,
    Escape,
    SelectAll,
    Copy,
    Cut
};

struct Keystroke {
    EEditKey Key = EEditKey::Insert;
    /// For `Insert`: what was typed or pasted.
    std::string Text;
    /// For a key that moves the caret: Shift was held, so the move takes the selection along.
    bool IsSelecting = false;
};

/// What the player does in this frame. There is one pointer: the mouse with its left button, or the first finger that
/// touches. Positions are pixels from the window's bottom left corner.
///
/// A frame takes at most one press or release, and nothing that came after it. So however fast a click is, code that
/// polls sees the press where it happened and the release in a later frame.
class Input {
public:
    /// Collects the window's events, if there is a window, and takes this frame's share of what is queued.
    static void BeginFrame();
    /// Queues an event as if it came from the window. The window's closing becomes `Application::Quit` at once.
    static void Feed(const SDL_Event& event);
    static bool HasQueuedEvents();
    static void Reset();

    static glm::vec2 PointerPosition();
    /// How far the pointer has moved in this frame.
    static glm::vec2 PointerMovement();
    /// False while the mouse is outside the window, and after a finger has lifted.
    static bool IsPointerPresent();
    static bool IsPointerDown();
    static bool WasPointerPressed();
    static bool WasPointerReleased();
    /// In notches, y away from the player and x to the right.
    static glm::vec2 Wheel();

    /// Oldest first. A finger that has lifted is listed for one more frame.
    static std::span<const Touch> Touches();

    static std::span<const Keystroke> Keystrokes();
    /// Brings up the keyboard or the input method, beside the given point.
    static void BeginTyping(glm::vec2 position);
    static void EndTyping();
    /// Puts text on the system's clipboard, where a paste in this or another program finds it.
    static void PutOnClipboard(const std::string& text);
};

} // namespace Platform
