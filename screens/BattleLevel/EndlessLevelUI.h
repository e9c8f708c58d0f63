#pragma once

#include "client/panels/UIScript.h"

namespace Game {

/// The tab that keeps a place for endless levels. It only shows its layout.
class EndlessLevelUI : public UIScript {
protected:
    void OnBegin() override {}
};

} // namespace Game
