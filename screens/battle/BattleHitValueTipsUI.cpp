/*
 * Shows a number that plays its style's animations, then rises and fades. PlayHit and Play choose
 * the style and call Active, which places the tip, shows only that style's text and returns it for
 * the number to be written. Update counts the animations down before it fades, and its result
 * tells when the tip is done. Initialize must come first, since it finds the styles.
 */
#include "screens/battle/BattleHitValueTipsUI.h"

#include "base/math/FRandom.h"
#include "battle/hits/BattleDamage.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/elements/Fader.h"
#include "screens/Screens.h"
#include "screens/battle/BattleUI.h"

namespace Game {
namespace {

using Platform::Vec2;
using Platform::Vec3;

constexpr float JITTER_RADIUS = 10;
constexpr float FADE_PER_SECOND = 0.7F;
constexpr float RISE_PER_SECOND = 40;

Vec2 RandomPointInUnitCircle() {
    // Not the battle's generator, which must stay in step with the other player's.
    static Quarn::FRandom random;
    // Draws from the square until a point falls inside the circle, which spreads the points
    // evenly. (0.9, 0.9), about 1.27 long, is drawn again.
    while (true) {
        const Vec2 point{random.NextFloat(-1, 1), random.NextFloat(-1, 1)};
        if (glm::length(point) <= 1) {
            return point;
        }
    }
}

} // namespace

BattleHitValueTipsUI& BattleHitValueTipsUI::Initialize() {
    UIGroup = &Asset->GetNode().GetComponent<Fader>();
    Damage = FindStyle("Damage");
    CritDamage = FindStyle("CritDamage");
    Heal = FindStyle("Heal");
    Dodge = FindStyle("Dodge");
    UIGroup->SetAlpha(0);
    Asset->GetNode().SetActive(true);
    return *this;
}

void BattleHitValueTipsUI::PlayHit(Vec3 point, const Battle::BattleDamage& damage) {
    if (damage.IsCrit) {
        Active(point, CritDamage).SetString(std::to_string(damage.Value));
    } else {
        Play(point, damage.Value);
    }
}

void BattleHitValueTipsUI::Play(Vec3 point, int32_t value) {
    // Zero counts as damage: 30 takes the Heal style, 0 and -30 the Damage style.
    Active(point, value > 0 ? Heal : Damage).SetString(std::to_string(value));
}

Text& BattleHitValueTipsUI::Active(Vec3 point, const StyleData& style) {
    const BattleUI& window = BattleUI::Of(*this);
    const std::optional<Vec2> place = window.ToWindowPoint(point);
    // The text is still returned, so callers can write to it. The alpha is left alone, so a tip
    // that was at 0 stays there and the next Update answers false.
    if (!place || !window.Contains(*place)) {
        return *style.Text;
    }

    UIGroup->SetAlpha(1);
    Asset->GetNode().SetLocalPosition(Vec3(*place + RandomPointInUnitCircle() * JITTER_RADIUS, 0));
    for (const StyleData* each : {&Damage, &CritDamage, &Heal, &Dodge}) {
        each->Text->GetNode().SetActive(each->Text == style.Text);
    }
    mDuration = 0;
    for (const Weak<TweenAnimation>& animation : style.Tweens) {
        animation->Restart();
        // The longest animation decides: 0.3 and 0.5 seconds give 0.5.
        mDuration = std::max(mDuration, animation->GetTween().Duration());
    }
    return *style.Text;
}

bool BattleHitValueTipsUI::Update() {
    const float seconds = Platform::Time::Delta();
    // The frame that uses up the time does not fade yet. From full alpha the fade then takes about
    // 1.4 seconds, in which the number climbs about 57 units.
    if (mDuration > 0) {
        mDuration -= seconds;
    } else {
        Node& node = Asset->GetNode();
        UIGroup->SetAlpha(UIGroup->Alpha() - seconds * FADE_PER_SECOND);
        node.SetLocalPosition(node.LocalPosition() + Vec3(0, seconds * RISE_PER_SECOND, 0));
    }
    return UIGroup->Alpha() > 0;
}

BattleHitValueTipsUI::StyleData BattleHitValueTipsUI::FindStyle(std::string_view name) const {
    Text& text = Q<Text>(name);
    const std::vector<TweenAnimation*> tweens = text.GetNode().FindComponents<TweenAnimation>();
    return {&text, {tweens.begin(), tweens.end()}};
}

} // namespace Game
