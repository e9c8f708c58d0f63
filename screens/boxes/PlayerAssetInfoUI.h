#pragma once

#include "client/panels/UIScript.h"

namespace Game {

struct PlayerDataChangeEvent;

/// The account's gold and premium currency, kept up to date. Its piece is `PlayerAssets`.
class PlayerAssetInfoUI : public UIScript {
protected:
    void OnBegin() override;

private:
    void Refresh();
    void OnPlayerDataChange(const PlayerDataChangeEvent& event);
};

} // namespace Game
