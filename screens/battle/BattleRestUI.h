#pragma once

#include "client/panels/UIScript.h"

namespace Battle {
struct BattleFireEvent;
struct BattleRestEvent;
} // namespace Battle

namespace Game {

/// The round and the countdown to its fight. A player who is alone can cut the rest short.
class BattleRestUI final : public UIScript {
public:
    /// Shows the countdown if it has changed.
    void Refresh();

protected:
    void OnBegin() override;
    void OnEnd() override;

private:
    void OnClickCancelRest();
    void OnRest(const Battle::BattleRestEvent&);
    void OnFire(const Battle::BattleFireEvent&);

    /// The seconds that are shown; 0 outside a rest.
    int32_t mLastTimeleft = 0;
};

} // namespace Game
