/*
 * Turns gestures into SDL events and lets the game take them in. Clicks and drags are made of
 * Press, MoveTo and Release, and these go through Send, which queues one event and runs one frame,
 * so each part of a gesture is seen in a frame of its own. Points count y upwards while SDL counts
 * it downwards, so Row and Finger turn it over.
 */
#pragma once

#include <string_view>

#include <SDL_events.h>

#include "base/math/Arithmetic.h"
#include "platform/graphics/Window.h"
#include "platform/input/Input.h"
#include "platform/scene/FrameLoop.h"
#include "platform/ui/Rect.h"

namespace Testing {

/// Plays with SDL events, through the window's own queue if there is a window, and runs the frames that take them in.
/// Points are pixels from the bottom left corner.
class Player {
public:
    static constexpr float FRAME_SECONDS = 1.0F / 60;

    static Platform::Vec2 CenterOf(Platform::Node& node) { return Platform::Rect::Of(node).ScreenBox().Center(); }

    static void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            Platform::FrameLoop::Step(FRAME_SECONDS);
        }
    }

    // Rounds to whole frames: 0.5 seconds are 30 frames, and less than half a frame runs none.
    static void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / FRAME_SECONDS))); }

    static void MoveTo(Platform::Vec2 point) {
        Send({.motion = {.type = SDL_MOUSEMOTION, .x = Column(point), .y = Row(point)}});
    }

    static void Press(Platform::Vec2 point) { Send(ButtonEvent(SDL_MOUSEBUTTONDOWN, point)); }
    static void Release(Platform::Vec2 point) { Send(ButtonEvent(SDL_MOUSEBUTTONUP, point)); }

    static void Click(Platform::Vec2 point) {
        Press(point);
        Release(point);
    }

    static void Click(Platform::Node& node) { Click(CenterOf(node)); }

    static void Drag(Platform::Vec2 from, Platform::Vec2 to) {
        constexpr int MOVES = 4;
        Press(from);
        for (int move = 1; move <= MOVES; ++move) {
            // From x = 0 to 100 the pointer goes to 25, 50, 75 and 100, so it has already arrived
            // when the button is released. With the press and the release a drag takes six frames.
            MoveTo(glm::mix(from, to, static_cast<float>(move) / MOVES));
        }
        Release(to);
    }

    static void TurnWheel(int notches) { Send({.wheel = {.type = SDL_MOUSEWHEEL, .y = notches}}); }

    /// `type` is one of the three finger events.
    static void Finger(SDL_EventType type, int64_t fingerId, Platform::Vec2 point) {
        // SDL gives finger positions as shares of the window, from the top. In a window of 320 by
        // 180 the point (80, 45) becomes (0.25, 0.75).
        const Platform::Vec2 share = point / Platform::Vec2(Platform::Screen::Size());
        Send({.tfinger = {.type = type, .fingerId = fingerId, .x = share.x, .y = 1 - share.y}});
    }

    static void Type(std::string_view text) {
        constexpr uint8_t CONTINUATION_MASK = 0xC0;
        constexpr uint8_t CONTINUATION = 0x80;
        while (!text.empty()) {
            size_t length = 1;
            // Takes in the bytes that begin with the bits 10, so that a UTF-8 character is not
            // split between events. "é" is C3 A9 and goes out as one event of two bytes.
            while (length < text.size() && (text[length] & CONTINUATION_MASK) == CONTINUATION) {
                ++length;
            }
            // The remaining text is zeroed here, which ends the string, since `copy` adds no null.
            SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
            text.copy(event.text.text, length);
            text.remove_prefix(length);
            Queue(event);
        }
        // One frame takes in the whole text, however long; an empty text runs a frame too.
        Step();
    }

    static void Key(SDL_Keycode key, uint16_t modifiers = KMOD_NONE) {
        Send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = key, .mod = modifiers}}});
    }

    static SDL_Event ButtonEvent(SDL_EventType type, Platform::Vec2 point) {
        return {.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = Column(point), .y = Row(point)}};
    }

    /// Without running a frame.
    static void Queue(SDL_Event event) {
        if (Platform::Window::Current() != nullptr) {
            // SDL copies the event, so the address of the parameter will do.
            SDL_PushEvent(&event);
        } else {
            Platform::Input::Feed(event);
        }
    }

private:
    static void Send(const SDL_Event& event) {
        Queue(event);
        Step();
    }

    static int Column(Platform::Vec2 point) { return Quarn::FloorToInt(point.x); }
    // Rounds down before turning over, so y from 0 up to 1 is the lowest row: 179 in a window 180
    // high.
    static int Row(Platform::Vec2 point) { return Platform::Screen::Size().y - 1 - Quarn::FloorToInt(point.y); }
};

} // namespace Testing
