#pragma once

#include "client/panels/UIScript.h"

namespace Game {

/// A shop that lies over the battlefield. A press on the field closes it, and it fades away while something is being
/// dragged there.
class BattleShopTrayUI : public UIScript {
public:
    Weak<Fader> CanvasGroup;

protected:
    void OnBegin() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual bool IsInTheWay() const = 0;
    /// In every frame in which the shop stays open.
    virtual void OnUpdate() {}

private:
    void Update();
};

} // namespace Game
