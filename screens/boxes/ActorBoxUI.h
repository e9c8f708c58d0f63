#pragma once

#include "client/panels/UIScript.h"

namespace Game {

struct ExpLvHelper;

/// A hero with its level, on the piece `ActorBox`. A click opens the hero's page.
class ActorBoxUI : public UIScript {
public:
    uint32_t Sid = 0;
    /// Answers true when the owner has dealt with the click.
    std::function<bool(ActorBoxUI&)> OnClickHook;

    ActorBoxUI& SetData(uint32_t sid, const ExpLvHelper& exp);
    void OnClick();

protected:
    void OnBegin() override;
};

} // namespace Game
