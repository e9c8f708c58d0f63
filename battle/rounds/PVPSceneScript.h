#pragma once

#include <cstdint>
#include <vector>

#include "battle/rounds/SceneScript.h"

namespace Battle {

/// The players' line-ups fight each other. Whoever has nobody left standing loses life for each survivor of the others,
/// more with every round, and the battle ends when a player has no life left. Every round pays twice.
class PVPSceneScript final : public SceneScript {
public:
    static constexpr int32_t MAX_HP = 100;
    static constexpr int32_t MAX_LOSS_PER_ROUND = 20;

    struct PlayerPVPData {
        int32_t Hp = 0;
    };

    /// In the order of the scene's players.
    std::vector<PlayerPVPData> Players;

    static constexpr auto Fields() { return std::tuple{}; }

    void Start() override;
    /// Does nothing: the end is found at the next rest.
    void GameOver(uint8_t /*team*/) {}
    void Describe(BattleStateWriter& writer) const override;

private:
    bool NextRound() override;
    void FightingUpdate() override;

    uint8_t FirstLivingTeam() const;
};

} // namespace Battle
