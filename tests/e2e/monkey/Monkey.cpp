/*
 * Turns rolls of the dice into mouse, wheel and keyboard events. A gesture is planned whole into a
 * queue, from which Act hands over one event per call, and the next is planned only when the queue
 * is empty. Aims come from random looks at what the canvas shows, and the touch counts steer them
 * towards what was aimed at least. All choices draw on the same dice, so one roll more or less
 * changes everything that follows under a seed.
 */
#include "tests/e2e/monkey/Monkey.h"

#include <array>

#include <fmt/core.h>

#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleCamera.h"
#include "client/battle/views/BattleObjectView.h"
#include "client/modules/AllModuleDefines.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/elements/TextField.h"
#include "platform/ui/pointer/PointerListeners.h"
#include "tests/support/Player.h"

namespace Testing {
namespace {

using Game::BattleManager;
using Platform::Canvas;
using Platform::Node;
using Platform::Vec2;

constexpr int GESTURES_PER_MOOD = 300;
constexpr size_t REMEMBERED_GESTURES = 20;
// A choice of target ends after this many looks, or earlier once it has CANDIDATES to compare.
constexpr int MAX_GLANCES = 12;
constexpr int CANDIDATES = 3;
constexpr int MAX_MOVES = 6;
constexpr int MAX_KEYSTROKES = 6;
constexpr int FLOOD_KEYSTROKES = 60;
// Lifts the aim from the origin of a figure's node onto its body.
constexpr Platform::Vec3 CHEST(0, 0.6F, 0);

// Awkward input: blanks, a negative number, the largest signed 32-bit one, multi-byte letters,
// markup, format placeholders and quotes.
constexpr std::array WORDS{
    "Robin", "a",  " ",         "0",     "gold 900",         "gold -70",  "gold 2147483647",
    "英雄",  "😀", "<#ff0000>", "</b><", "{0}{1:x} %s%n \\", "'; --\"\t", "abcdefghijklmnopqrstuvwxyz"};
constexpr std::array KEYS{SDLK_BACKSPACE, SDLK_DELETE, SDLK_LEFT,   SDLK_RIGHT, SDLK_HOME,
                          SDLK_END,       SDLK_RETURN, SDLK_ESCAPE, SDLK_TAB};

/// Without digits, so that the rows of a list count as one.
std::string KindOf(const Node& node) {
    std::string path = node.Path();
    // "row12/click" and "row3/click" both become "row/click" and share one count in mTouches.
    std::erase_if(path, [](char letter) { return letter >= '0' && letter <= '9'; });
    return path;
}

// Starts with the node itself and climbs until one listens. Null goes in and comes out safely: it
// is the result for an empty spot and for a branch without listeners.
const Node* ListenerOf(const Node* node) {
    while (node != nullptr && node->FindComponent<Platform::ClickListener>() == nullptr &&
           node->FindComponent<Platform::PressListener>() == nullptr &&
           node->FindComponent<Platform::DragListener>() == nullptr) {
        node = node->Parent();
    }
    return node;
}

} // namespace

// Every gesture plans at least two events, so the queue has a front after planning.
void Monkey::Act() {
    if (mPlanned.empty()) {
        PlanGesture();
    }
    Player::Queue(mPlanned.front());
    mPlanned.pop_front();
}

// Oldest first. A gesture is noted when it is planned, so the last may not have been played to its
// end. Typing is not noted.
std::string Monkey::DescribeLastGestures() const {
    std::string description;
    for (const std::string& gesture : mLastGestures) {
        description += "  " + gesture + "\n";
    }
    return description;
}

void Monkey::PlanGesture() {
    if (mDice.OneIn(GESTURES_PER_MOOD)) {
        // Patient two times out of three.
        mIsPatient = !mDice.OneIn(3);
    }
    std::optional<Target> target = ChooseTarget();
    // Set before a spot can replace the target, so that SeesTarget tells what the screen offered
    // and not what was aimed at.
    mSeesTarget = target.has_value();
    if (Game::AllModuleDefines::MsgBox().IsOpen() && mDice.OneIn(2)) {
        // Most of its pages open further ones, so it would only ever get deeper.
        target = Target{.Point = Vec2(1), .Name = "beside the message box"};
    } else if (!target || mDice.OneIn(BattleManager::HasStartedUp() ? 4 : 12)) {
        target = Target{.Point = ChooseSpot(), .Name = "a spot", .IsDraggable = true};
    }
    ++mTouches[target->Name];

    const std::string place = fmt::format("{} at {:.0f},{:.0f}", target->Name, target->Point.x, target->Point.y);
    // Half the gestures on something draggable are drags. Elsewhere it is one in 12, and one in 30
    // of the rest scrolls, which leaves about 89% taps.
    if (mDice.OneIn(target->IsDraggable ? 2 : 12)) {
        const std::optional<Target> goal = mDice.OneIn(4) ? Glance() : std::nullopt;
        const Vec2 to = goal ? goal->Point : ChooseSpot();
        Remember(fmt::format("drag {} to {:.0f},{:.0f}", place, to.x, to.y));
        PlanDrag(target->Point, to);
    } else if (mDice.OneIn(30)) {
        Remember("scroll " + place);
        // The wheel event carries no position, so the pointer has to be there first.
        PlanMove(target->Point);
        mPlanned.push_back({.wheel = {.type = SDL_MOUSEWHEEL, .y = mDice.Below(11) - 5}});
    } else {
        Remember("tap " + place);
        PlanTap(target->Point);
    }
    // Comes after the gesture, whose tap may give the field the focus. Now and then keys arrive
    // without any field.
    if (target->IsTextField || mDice.OneIn(50)) {
        PlanTyping();
    }
}

void Monkey::PlanDrag(Vec2 from, Vec2 to) {
    mPlanned.push_back(Player::ButtonEvent(SDL_MOUSEBUTTONDOWN, from));
    const int moves = 1 + mDice.Below(MAX_MOVES);
    for (int move = 1; move <= moves; ++move) {
        // The moves are evenly spaced and the last share is 1: four moves go to 1/4, 1/2, 3/4 and
        // then exactly to the goal, where the button is released.
        PlanMove(glm::mix(from, to, static_cast<float>(move) / static_cast<float>(moves)));
    }
    mPlanned.push_back(Player::ButtonEvent(SDL_MOUSEBUTTONUP, to));
}

void Monkey::PlanTyping() {
    // Usually 0 to 5 keystrokes, so a field may also get none.
    for (int left = mDice.OneIn(30) ? FLOOD_KEYSTROKES : mDice.Below(MAX_KEYSTROKES); left > 0; --left) {
        if (mDice.OneIn(3)) {
            mPlanned.push_back({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = mDice.Pick(KEYS)}}});
        } else {
            SDL_Event& event = mPlanned.emplace_back(SDL_Event{.text = {.type = SDL_TEXTINPUT}});
            // Copying adds no terminator. The event starts out zeroed and its last byte is left
            // alone, so the text always ends.
            std::string_view(mDice.Pick(WORDS)).copy(event.text.text, sizeof event.text.text - 1);
        }
    }
}

void Monkey::PlanMove(Vec2 point) {
    // This press is never queued. It only converts the point, so that moves and presses agree on
    // the pixel.
    const SDL_MouseButtonEvent at = Player::ButtonEvent(SDL_MOUSEBUTTONDOWN, point).button;
    mPlanned.push_back({.motion = {.type = SDL_MOUSEMOTION, .x = at.x, .y = at.y}});
}

void Monkey::PlanTap(Vec2 point) {
    mPlanned.push_back(Player::ButtonEvent(SDL_MOUSEBUTTONDOWN, point));
    mPlanned.push_back(Player::ButtonEvent(SDL_MOUSEBUTTONUP, point));
}

void Monkey::Remember(std::string gesture) {
    mLastGestures.push_back(std::move(gesture));
    if (mLastGestures.size() > REMEMBERED_GESTURES) {
        mLastGestures.pop_front();
    }
}

std::optional<Monkey::Target> Monkey::ChooseTarget() {
    std::optional<Target> best;
    int candidates = 0;
    for (int glance = 0; glance < MAX_GLANCES && candidates < CANDIDATES; ++glance) {
        std::optional<Target> seen = Glance();
        if (!seen || (mIsPatient && BattleManager::Scene() && seen->Name.ends_with("/setting"))) {
            continue;
        }
        ++candidates;
        // On a tie the first one seen stays: with counts of 4, 0 and 0 the second wins. Looking up
        // a new name enters it with 0, so Touches can list what was seen but never aimed at.
        if (!best || mTouches[seen->Name] < mTouches[best->Name]) {
            best = std::move(seen);
        }
    }
    return best;
}

std::optional<Monkey::Target> Monkey::Glance() {
    const auto& shown = Canvas::Current()->ShownRects();
    const Platform::Rect* const rect = shown.empty() ? nullptr : mDice.Pick(shown).Get();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const Vec2 point = PointWithin(rect->ScreenBox().Min, rect->ScreenBox().Size());
    // The node at the point may belong to something that covers the chosen rect. What counts is
    // what a tap would really hit.
    const Node* const hit = ListenerOf(Canvas::Current()->NodeAt(point));
    if (hit == nullptr) {
        return std::nullopt;
    }
    return Target{.Point = point,
                  .Name = KindOf(*hit),
                  .IsDraggable = hit->FindComponentUpward<Platform::DragListener>() != nullptr,
                  .IsTextField = hit->FindComponentUpward<Platform::TextField>() != nullptr};
}

Vec2 Monkey::ChooseSpot() {
    // The count is checked first because Pick cannot choose from an empty list.
    if (BattleManager::HasStartedUp() && BattleManager::ObjectViews().Count() > 0 && mDice.OneIn(2)) {
        const auto views = BattleManager::ObjectViews().Values();
        return Game::BattleCamera::Cam().WorldToScreenPoint(mDice.Pick(views)->GetNode().Position() + CHEST);
    }
    // A drag may leave the window.
    const Vec2 screen = Platform::Screen::Size();
    // The wide range reaches one window size beyond each edge: for a width of 1000, from -1000 to
    // 2000.
    return mDice.OneIn(10) ? PointWithin(-screen, 3.0F * screen) : PointWithin(Vec2(0), screen);
}

Vec2 Monkey::PointWithin(Vec2 corner, Vec2 size) {
    // The braces fix the order of the rolls, x before y, so a seed gives the same point with every
    // compiler.
    return corner + size * Vec2{mDice.Share(), mDice.Share()};
}

} // namespace Testing
