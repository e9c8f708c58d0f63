#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Lifetime.h"
#include "battle/core/BattleNumber.h"
#include "battle/core/BattleSidCount.h"
#include "battle/rounds/SceneScript.h"

namespace Battle {

/// The players defend a base against one wave of enemies a round. They win when the last wave is cleared, and lose when
/// the base falls. A cleared wave pays on top of the next round's pay.
class PVESceneScript final : public SceneScript {
public:
    /// The map's point lists: where the base stands, and where the waves appear.
    static constexpr std::string_view BASE_POINTS = "base";
    static constexpr std::string_view ENEMY_POINTS = "enemys";

    uint32_t BaseSid = 0;
    /// One wave a round. Every spawn point gets the whole wave.
    std::vector<std::vector<BattleSidCount>> Enemys;
    /// Scales the enemies' `IntensifyProps`, unless it is 0 or less.
    BattleNumber DifficutyFactor;

    /// How many enemies of the present wave found a tile.
    int32_t EnemyCount = 0;
    Quarn::Weak<BattleActor> MainBase;

    static constexpr auto Fields() {
        using T = PVESceneScript;
        return std::tuple{Field{1, "BaseSid", &T::BaseSid}, Field{2, "Enemys", &T::Enemys},
                          Field{3, "DifficutyFactor", &T::DifficutyFactor}};
    }

    void Start() override;
    void Describe(BattleStateWriter& writer) const override;

private:
    void ResetGetAllPlayerActors(KeptActors& kept) override;
    bool NextRound() override;
    void FightingUpdate() override;
    void OnFire() override;

    void CreateBase();
    bool SpawnEnemy(uint32_t sid, int32_t point);
    uint8_t DefendingTeam() const;

    std::vector<int32_t> mEnemyPoints;
};

} // namespace Battle
