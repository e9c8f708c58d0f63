#pragma once

#include "client/panels/UIScript.h"

namespace Battle {
struct BattleRestEvent;
}

namespace Game {

/// The strip with both players' names and the life that they have left.
class BattlePVPUI final : public UIScript {
protected:
    void OnBegin() override;

private:
    void OnRestEvent(const Battle::BattleRestEvent&);
    static void RefreshPlayer(int32_t hp, const UIAssetConfig& layout);
};

} // namespace Game
