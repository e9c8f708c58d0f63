/*
 * Turns SDL events into one snapshot per frame of the pointer, the touches and the keystrokes.
 * `Input::Feed` queues events; `Input::BeginFrame` polls the window, clears what belonged to the
 * last frame, and applies queued events through `Take` until a press or release ends the frame's
 * share. The rest stays queued for later frames. The getters only read the one shared
 * `InputState`, so `BeginFrame` has to run before them in each frame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/graphics/Window.h"
#include "platform/system/Application.h"

namespace Platform {
namespace {

struct InputState {
    std::deque<SDL_Event> Queue;
    glm::vec2 Position{0};
    glm::vec2 Movement{0};
    glm::vec2 Wheel{0};
    bool IsPresent = false;
    bool IsDown = false;
    bool WasPressed = false;
    bool WasReleased = false;
    /// The finger that is the pointer, while it touches.
    std::optional<SDL_FingerID> PointerFinger;
    // Set when the pointer's finger lifts. The pointer stays present for that frame, so that the
    // release still has a place, and `ForgetLastFrame` then takes it away.
    bool HasFingerLifted = false;
    std::vector<Touch> Touches;
    std::vector<Keystroke> Keystrokes;
};

InputState& State() {
    static InputState state;
    return state;
}

// Without a window, fed events count as one pixel per unit.
float PixelDensity() {
    return Window::Current() != nullptr ? Window::Current()->PixelDensity() : 1;
}

// On a window 720 pixels high with a density of 2, the mouse at (10, 0) becomes (20.5, 0.5) from
// the top, and so (20.5, 719.5) from the bottom.
glm::vec2 MousePosition(int x, int y) {
    // The middle of the pixel, so that turning the y axis over cannot move a point out of its box.
    const glm::vec2 fromTop = glm::vec2(x, y) * PixelDensity() + 0.5F;
    return {fromTop.x, static_cast<float>(Screen::Size().y) - fromTop.y};
}

// A pointer that was absent appears at its new place without any movement; otherwise coming back
// would look like a long jump.
void MovePointer(glm::vec2 position) {
    InputState& state = State();
    if (state.IsPresent) {
        state.Movement += position - state.Position;
    }
    state.Position = position;
    state.IsPresent = true;
}

// Only a change counts, so a repeated down or up raises no second press or release.
void SetPointerDown(bool isDown) {
    InputState& state = State();
    if (state.IsDown != isDown) {
        state.IsDown = isDown;
        state.WasPressed = isDown;
        state.WasReleased = !isDown;
    }
}

/// SDL repeats touches as mouse events, and a finger that is the pointer leaves the mouse no say.
bool IsMouseInCharge(uint32_t mouseId) {
    return mouseId != SDL_TOUCH_MOUSEID && !State().PointerFinger;
}

void TakeFingerDown(const Touch& touch) {
    InputState& state = State();
    // A finger becomes the pointer only when it touches first and the mouse button is not held.
    // Later fingers are just listed, and none of them takes over when the pointer's finger lifts.
    if (state.Touches.empty() && !state.IsDown) {
        state.PointerFinger = touch.FingerId;
        // Makes `MovePointer` start afresh, so the way from the last position to this touch is not
        // counted as movement.
        state.IsPresent = false;
        MovePointer(touch.Position);
        SetPointerDown(true);
    }
    state.Touches.push_back(touch);
}

void TakeFinger(const SDL_TouchFingerEvent& event) {
    InputState& state = State();
    // SDL gives touches as fractions of the window from its top left corner: (0.25, 0.25) on 1280
    // by 720 becomes (320, 540).
    const glm::vec2 position = glm::vec2(event.x, 1 - event.y) * glm::vec2(Screen::Size());
    const auto touch = std::find_if(state.Touches.begin(), state.Touches.end(),
                                    [&](const Touch& known) { return known.FingerId == event.fingerId; });
    // A motion or lift of a finger that is not listed, as after `Reset`, is dropped.
    if (touch == state.Touches.end()) {
        if (event.type == SDL_FINGERDOWN) {
            TakeFingerDown({event.fingerId, ETouchPhase::Began, position});
        }
        return;
    }

    const bool hasLifted = event.type == SDL_FINGERUP;
    touch->Position = position;
    touch->Phase = hasLifted ? ETouchPhase::Ended : ETouchPhase::Moved;
    if (state.PointerFinger == event.fingerId) {
        MovePointer(position);
        if (hasLifted) {
            SetPointerDown(false);
            state.PointerFinger.reset();
            state.HasFingerLifted = true;
        }
    }
}

std::optional<EEditKey> EditKeyOf(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_BACKSPACE: return EEditKey::Backspace;
        case SDLK_DELETE: return EEditKey::Delete;
        case SDLK_LEFT: return EEditKey::Left;
        case SDLK_RIGHT: return EEditKey::Right;
        case SDLK_UP: return EEditKey::Up;
        case SDLK_DOWN: return EEditKey::Down;
        case SDLK_HOME: return EEditKey::Home;
        case SDLK_END: return EEditKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return EEditKey::Enter;
        case SDLK_TAB: return (key.mod & KMOD_SHIFT) != 0 ? EEditKey::BackTab : EEditKey::Tab;
        case SDLK_ESCAPE: return EEditKey::Escape;
        default: return std::nullopt;
    }
}

/// Control on most systems, Command on a Mac.
bool IsCommand(const SDL_Keysym& key) {
    return (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
}

std::optional<EEditKey> CommandOf(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_a: return EEditKey::SelectAll;
        case SDLK_c: return EEditKey::Copy;
        case SDLK_x: return EEditKey::Cut;
        default: return std::nullopt;
    }
}

bool IsPaste(const SDL_Keysym& key) {
    return (key.sym == SDLK_v && IsCommand(key)) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT) != 0);
}

void TakeKey(const SDL_Keysym& key) {
    // Paste is tested first, since `CommandOf` has no case for it. A command key without a
    // command, such as Control with Left, falls through to its plain editing key. Letters yield
    // nothing here, as they arrive as `SDL_TEXTINPUT`.
    if (IsPaste(key)) {
        if (char* clipboard = SDL_GetClipboardText()) {
            State().Keystrokes.push_back({EEditKey::Insert, clipboard});
            // SDL hands over ownership of the text, and the keystroke already has its own copy.
            SDL_free(clipboard);
        }
    } else if (const std::optional<EEditKey> command = IsCommand(key) ? CommandOf(key) : std::nullopt) {
        State().Keystrokes.push_back({*command});
    } else if (const std::optional<EEditKey> editKey = EditKeyOf(key)) {
        State().Keystrokes.push_back({.Key = *editKey, .IsSelecting = (key.mod & KMOD_SHIFT) != 0});
    }
}

void TakeWindowEvent(const SDL_WindowEvent& event) {
    // A drag may leave the window and still go on, so the pointer stays present while it is down.
    if (event.event == SDL_WINDOWEVENT_LEAVE && !State().IsDown) {
        State().IsPresent = false;
    }
}

void Take(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (IsMouseInCharge(event.motion.which)) {
                MovePointer(MousePosition(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && IsMouseInCharge(event.button.which)) {
                // The move comes first, so that the press is seen where the button changed, even
                // if no motion event led there.
                MovePointer(MousePosition(event.button.x, event.button.y));
                SetPointerDown(event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL: State().Wheel += glm::vec2(event.wheel.x, event.wheel.y); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: TakeFinger(event.tfinger); break;
        case SDL_KEYDOWN: TakeKey(event.key.keysym); break;
        case SDL_TEXTINPUT: State().Keystrokes.push_back({EEditKey::Insert, event.text.text}); break;
        case SDL_WINDOWEVENT: TakeWindowEvent(event.window); break;
        default: break;
    }
}

// Position, button state and the pointer's finger carry over; sums, edges and keystrokes start
// again. Fingers that ended in the last frame go, and the others read as held until a new event
// changes them.
void ForgetLastFrame() {
    InputState& state = State();
    state.Movement = {0, 0};
    state.Wheel = {0, 0};
    state.WasPressed = false;
    state.WasReleased = false;
    state.Keystrokes.clear();
    if (std::exchange(state.HasFingerLifted, false)) {
        state.IsPresent = false;
    }
    std::erase_if(state.Touches, [](const Touch& touch) { return touch.Phase == ETouchPhase::Ended; });
    for (Touch& touch : state.Touches) {
        touch.Phase = ETouchPhase::Held;
    }
}

bool IsPressOrRelease(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERDOWN ||
           event.type == SDL_FINGERUP;
}

/// What was typed belongs to the field that had the focus before the click, and code that polls has to see the last
/// stretch of a drag before it sees the drop.
bool MustWait(const SDL_Event& event) {
    // An event waits here for one frame at most, because `ForgetLastFrame` clears both the
    // keystrokes and the movement before the queue is looked at again.
    const InputState& state = State();
    const bool hasDragged = state.IsDown && state.Movement != glm::vec2(0);
    return IsPressOrRelease(event) && (!state.Keystrokes.empty() || hasDragged);
}

} // namespace

void Input::Feed(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Application::Quit();
    } else {
        State().Queue.push_back(event);
    }
}

// With motion, down, up and motion queued, the first frame takes the motion and the down, the
// second the up, and the third the last motion. Without a window SDL is not polled, but events
// given to `Feed` are still taken.
void Input::BeginFrame() {
    SDL_Event event;
    while (Window::Current() != nullptr && SDL_PollEvent(&event) != 0) {
        Feed(event);
    }
    ForgetLastFrame();
    InputState& state = State();
    while (!state.Queue.empty() && !state.WasPressed && !state.WasReleased && !MustWait(state.Queue.front())) {
        Take(state.Queue.front());
        state.Queue.pop_front();
    }
}

// Still true after `BeginFrame` when a press or release has cut the frame short.
bool Input::HasQueuedEvents() {
    return !State().Queue.empty();
}

// Drops queued events too, and ends the spans that `Touches` and `Keystrokes` gave out.
void Input::Reset() {
    State() = {};
}

glm::vec2 Input::PointerPosition() {
    return State().Position;
}

glm::vec2 Input::PointerMovement() {
    return State().Movement;
}

bool Input::IsPointerPresent() {
    return State().IsPresent;
}

bool Input::IsPointerDown() {
    return State().IsDown;
}

bool Input::WasPointerPressed() {
    return State().WasPressed;
}

bool Input::WasPointerReleased() {
    return State().WasReleased;
}

glm::vec2 Input::Wheel() {
    return State().Wheel;
}

// The span looks into the state itself, so it must not be kept past the next `BeginFrame`.
std::span<const Touch> Input::Touches() {
    return State().Touches;
}

std::span<const Keystroke> Input::Keystrokes() {
    return State().Keystrokes;
}

// The reverse of `MousePosition`: SDL wants units from the top left corner. With a height of 720
// and a density of 2, (100, 700) becomes (50, 10).
void Input::BeginTyping(glm::vec2 position) {
    if (Window::Current() == nullptr) {
        return;
    }
    const glm::ivec2 fromTop(glm::vec2(position.x, static_cast<float>(Screen::Size().y) - position.y) / PixelDensity());
    const SDL_Rect place{fromTop.x, fromTop.y, 1, 1};
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

void Input::EndTyping() {
    if (Window::Current() != nullptr) {
        SDL_StopTextInput();
    }
}

void Input::PutOnClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

} // namespace Platform
