#pragma once

#include "client/panels/MainUIScript.h"

namespace Game {

/// The settings, over the home window or a battle. Its tabs and its close button are wired in the layout.
class GameSettingUI : public MainUIScript {
public:
    Node& Layer() const override;

protected:
    void OnBegin() override;
};

} // namespace Game
