#pragma once

#include <optional>
#include <vector>

#include "base/collections/ObjectPool.h"
#include "client/panels/UIScript.h"

namespace Battle {
struct ActorEquipEvent;
struct ActorUnequipEvent;
} // namespace Battle

namespace Game {

class BattleActorView;

/// The bar over an actor's head: name, hit points, mana, stars and equipment. The battle window pools and updates it;
/// it never begins as a panel, and shows nothing of the actor that it followed before.
class BattleHUDUI final : public UIScript, public Quarn::IObjectPoolIndexable {
public:
    Weak<BattleActorView> FollowTarget;
    Weak<Image> HpUI_Enemy;
    Weak<Image> HpUI_Team;
    Weak<Image> MpUI;
    /// One for each slot.
    std::vector<Weak<FUIAtlasImage>> EquipmentItems;

    /// Once, when the layout has been set.
    BattleHUDUI& Initialize();
    /// Starts following `FollowTarget`.
    void Activate();
    void Deactivate();
    /// Every frame, while `FollowTarget` is present. Without a battle camera it leaves the bar alone.
    void Update();

    /// A hidden bar is scaled to nothing.
    bool IsActive() const;
    void SetIsActive(bool isActive);

protected:
    void OnBegin() override {}

private:
    void ShowStar(uint8_t star);
    /// A sid of 0 is an empty slot.
    void ShowEquipment(size_t slot, uint32_t sid);
    void OnEquipEvent(const Battle::ActorEquipEvent& event);
    void OnUnequipEvent(const Battle::ActorUnequipEvent& event);

    /// The friend's bar or the foe's.
    Weak<Image> mHpUI;
    /// Absent until the actor's stars have been shown.
    std::optional<uint8_t> mStar;
};

} // namespace Game
