#pragma once

#include "client/panels/UIScript.h"

namespace Battle {
class PVPSceneScript;
struct BattleRestEvent;
} // namespace Battle

namespace Game {

/// The strip with both players' names and the life that they have left.
class BattlePVPUI final : public UIScript {
public:
    /// It belongs to the scene, so it is read only while the scene is telling of an event.
    const Battle::PVPSceneScript* PVPScene = nullptr;

protected:
    void OnBegin() override;

private:
    void OnRestEvent(const Battle::BattleRestEvent&);
    static void RefreshPlayer(int32_t hp, const UIAssetConfig& layout);
};

} // namespace Game
