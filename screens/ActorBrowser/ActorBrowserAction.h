#pragma once

#include <string>

#include "base/Lifetime.h"

namespace Game {

class ActorBoxUI;
class ActorBrowserUI;

/// What the hero browser was opened for: its title, and the meaning of a click on a hero.
class ActorBrowserAction : public Quarn::Tracked {
public:
    std::string Title;
    /// The window that owns the action.
    ActorBrowserUI* Browser = nullptr;

    virtual ~ActorBrowserAction() = default;

    virtual void OnBegin() = 0;
    virtual void OnEnd() = 0;
    /// Answers true when it has dealt with the click.
    virtual bool OnClickActorBoxHook(ActorBoxUI& box) = 0;
};

} // namespace Game
