#pragma once

#include "client/panels/UIScript.h"
#include "screens/battle/IBattleUIRefreshable.h"

namespace Battle {
struct PlayerGoldChangeEvent;
struct PlayerLevelChangeEvent;
struct PlayerPopulationChangeEvent;
} // namespace Battle

namespace Game {

/// The player's gold, level and population, with the button that buys the next level.
class BattleBasicInfoUI final : public UIScript, public IBattleUIRefreshable {
public:
    /// The intensity with which a refused action points at what the player lacks.
    static constexpr int32_t SHORTAGE_INTENSITY = 8;

    void RefreshData() override;
    void RefreshPopulation();

    /// Whether the player can pay. If not, the gold flashes. Nothing can be paid once the battle is cleared.
    bool CheckGold(int32_t price);

    // Each flashes its amount red, and swells it to `intensity` times its size.
    void GoldTips(int32_t intensity);
    void PopulationTips(int32_t intensity);
    void MercenarycoinTips(int32_t intensity);

protected:
    void OnBegin() override;

private:
    void RefreshGold();
    void RefreshLevel();
    void OnClickLevelUp();
    void OnGoldChange(const Battle::PlayerGoldChangeEvent&) { RefreshGold(); }
    void OnLevelChange(const Battle::PlayerLevelChangeEvent&);
    void OnPopulationChange(const Battle::PlayerPopulationChangeEvent&) { RefreshPopulation(); }

    Weak<Tween> mGoldRoll;
};

} // namespace Game
