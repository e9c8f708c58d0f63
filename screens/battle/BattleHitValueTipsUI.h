#pragma once

#include <vector>

#include "base/collections/ObjectPool.h"
#include "client/panels/UIScript.h"
#include "platform/Maths.h"

namespace Battle {
struct BattleDamage;
}

namespace Game {

/// A number over an actor that was hurt or healed: it plays its style's animations, then rises and fades. The battle
/// window pools and updates it; it never begins as a panel.
class BattleHitValueTipsUI final : public UIScript, public Quarn::IObjectPoolIndexable {
public:
    struct StyleData {
        Weak<Platform::Text> Text;
        std::vector<Weak<TweenAnimation>> Tweens;
    };

    Weak<Fader> UIGroup;
    StyleData Damage;
    StyleData CritDamage;
    StyleData Heal;
    StyleData Dodge;

    /// Once, when the layout has been set.
    BattleHitValueTipsUI& Initialize();

    void PlayHit(Platform::Vec3 point, const Battle::BattleDamage& damage);
    /// A change of hit points: damage is negative.
    void Play(Platform::Vec3 point, int32_t value);
    /// Starts the style at a point of the battlefield and answers its text. Off the screen it stays invisible.
    Text& Active(Platform::Vec3 point, const StyleData& style);

    /// False once the number has faded.
    bool Update();

protected:
    void OnBegin() override {}

private:
    StyleData FindStyle(std::string_view name) const;

    /// The seconds that the style's animations still take.
    float mDuration = 0;
};

} // namespace Game
