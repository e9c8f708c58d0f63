#pragma once

#include "screens/MsgBox/content/MsgBoxActorUI.h"

namespace Battle {
class BattleActor;
class BattleScene;
} // namespace Battle

namespace Game {

class ItemBoxUI;

/// The page of an actor on the battlefield, with its properties and what it wears. It follows the actor once a second,
/// and keeps the last values when the actor or the battle is gone.
class MsgBoxBattleSceneActorUI : public MsgBoxActorUI {
public:
    uint32_t Uid = 0;

    /// An error unless the battle on screen has that actor.
    MsgBoxBattleSceneActorUI(uint32_t sid, uint32_t uid);

    std::string_view AssetName() const override { return "BattleSceneActor"; }
    void Begin() override;

private:
    void ShowPropertyNames();
    void ShowEquipment(const Battle::BattleActor& actor);
    void PrepareUnloading(ItemBoxUI& box);
    void Unload(int32_t slot, uint32_t itemSid);
    void Refresh();
    /// Null once it is gone.
    const Battle::BattleActor* FindActor() const;

    Weak<Battle::BattleScene> mScene;
    /// From `Hp` on.
    std::vector<Text*> mPropValues;
    /// One for each slot; none for an actor that is no hero.
    std::vector<ItemBoxUI*> mItems;
};

} // namespace Game
