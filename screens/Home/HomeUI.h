#pragma once

#include "client/panels/MainUIScript.h"

namespace Game {

class ItemBoxUI;
struct PlayerDataChangeEvent;

/// The hub after the login: the player's name, level and level award, and the ways to the other windows.
class HomeUI : public MainUIScript {
public:
    ItemBoxUI* LvAward = nullptr;

    /// Offers the award of the lowest level that is due, or else shows what the next level will bring.
    void RefreshLvAward();

protected:
    void OnBegin() override;
    void OnEnable() override;

private:
    void RefreshLv();
    void OnPlayerDataChange(const PlayerDataChangeEvent& event);
    void ShowLvAward(int32_t lv, bool isDue);
    Task<> ClaimLvAward(uint32_t award);
};

} // namespace Game
