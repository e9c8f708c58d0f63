#pragma once

#include "client/battle/debug/DebugBattleSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handler.h"

namespace Game {

/// Skips the login for a developer: as soon as the login window is open, it starts a battle with an empty account and
/// removes itself.
class DebugBattleLauncher final : public Platform::Component {
public:
    using FailureHandler = Platform::Handler<const std::string&>;

    /// `onFailure` is told why, when the settings turn out not to fit the tables.
    DebugBattleLauncher(DebugBattleSettings settings, FailureHandler onFailure)
        : mSettings(std::move(settings)), mOnFailure(std::move(onFailure)) {}

protected:
    void OnUpdate() override;

private:
    void StartBattle();

    DebugBattleSettings mSettings;
    FailureHandler mOnFailure;
};

} // namespace Game
