#pragma once

#include "client/battle/debug/DebugBattleSettings.h"
#include "platform/scene/Component.h"

namespace Game {

/// Skips the login for a developer: as soon as the login window is open, it starts a battle with an empty account and
/// removes itself.
class DebugBattleLauncher final : public Platform::Component {
public:
    explicit DebugBattleLauncher(DebugBattleSettings settings) : mSettings(std::move(settings)) {}

protected:
    void OnUpdate() override;

private:
    DebugBattleSettings mSettings;
};

} // namespace Game
