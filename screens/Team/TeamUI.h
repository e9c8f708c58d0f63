#pragma once

#include "client/panels/MainUIScript.h"

namespace Game {

/// The place for a team window. No module opens it yet.
class TeamUI : public MainUIScript {
protected:
    void OnBegin() override {}
};

} // namespace Game
