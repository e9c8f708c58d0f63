#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

#include <SDL_events.h>

#include "platform/Maths.h"
#include "tests/e2e/monkey/Dice.h"

namespace Testing {

/// A player without a plan, who taps, drags, types and turns the wheel. Most of it is aimed at what is shown and
/// listens, and by preference at what has been touched least, so that it gets everywhere.
class Monkey {
public:
    explicit Monkey(Dice& dice) : mDice(dice) {}

    /// Queues one event for the next frame: a press, a move, a release, a key, a word or a notch.
    void Act();

    /// Whether the last look at the screen found anything that listens.
    bool SeesTarget() const { return mSeesTarget; }
    /// What was aimed at, and how often.
    const std::map<std::string, int>& Touches() const { return mTouches; }
    std::string DescribeLastGestures() const;

private:
    using Vec2 = Platform::Vec2;

    struct Target {
        Vec2 Point;
        std::string Name;
        bool IsDraggable = false;
        bool IsTextField = false;
    };

    void PlanGesture();
    void PlanDrag(Vec2 from, Vec2 to);
    void PlanTyping();
    void PlanMove(Vec2 point);
    void PlanTap(Vec2 point);
    void Remember(std::string gesture);

    std::optional<Target> ChooseTarget();
    std::optional<Target> Glance();
    /// A figure, a tile or any other point: what the interface does not list.
    Vec2 ChooseSpot();
    Vec2 PointWithin(Vec2 corner, Vec2 size);

    Dice& mDice;
    std::deque<SDL_Event> mPlanned;
    std::deque<std::string> mLastGestures;
    std::map<std::string, int> mTouches;
    bool mSeesTarget = true;
    /// Keeps away from the settings of a battle, or hardly any would be fought to its end.
    bool mIsPatient = false;
};

} // namespace Testing
