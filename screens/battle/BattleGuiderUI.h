#pragma once

#include "client/panels/UIScript.h"

namespace Battle {
struct BattleGameOverEvent;
struct PlayerActorShopRefreshEvent;
} // namespace Battle

namespace Game {

/// The tutorial of an account's first battle: four tips, each of which pauses the battle until it is clicked away. It
/// also stacks the shop, cuts the first rest short and hands out gold. It writes to the battle directly, which only a
/// local battle can bear. In every other battle it does nothing.
class BattleGuiderUI final : public UIScript {
public:
    bool IsTipShown() const;

protected:
    void OnBegin() override;

private:
    Task<> Guide();
    /// Waits, behind the tip that is shown, until the condition holds. Cancelled when the battle ends first.
    Task<> WaitUntil(std::function<bool()> condition);
    void OfferFirstHeroes();
    void ActiveNext();

    void OnClick();
    void OnRefresh(const Battle::PlayerActorShopRefreshEvent&);
    void OnGameOver(const Battle::BattleGameOverEvent& event);

    /// Enabled while a tip is shown, when it catches every click.
    Weak<Image> mBg;
    /// A tip cannot be clicked away while this plays.
    Weak<TweenAnimation> mTips;
    /// The tips that are left, the present one first.
    Weak<Node> mContent;
    /// How many of the prepared offers have been made.
    int32_t mRefreshMark = 0;
};

} // namespace Game
