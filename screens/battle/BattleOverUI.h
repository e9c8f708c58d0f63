#pragma once

#include "client/panels/UIScript.h"

namespace Battle {
struct BattleGameOverEvent;
}

namespace Game {

/// Takes over the screen when the battle has ended: reports the result, shows what the server grants for it, and leads
/// home on a click.
class BattleOverUI final : public UIScript {
public:
    Task<> BattleGameOver(uint8_t victoryTeam);

protected:
    void OnBegin() override;

private:
    void OnGameOver(const Battle::BattleGameOverEvent& event);
    void OnClick();
    void ShowRewards(const std::vector<uint32_t>& sids);
};

} // namespace Game
