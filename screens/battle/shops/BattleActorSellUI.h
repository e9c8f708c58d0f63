#pragma once

#include "client/panels/UIScript.h"

namespace Game {

/// The area onto which a dragged hero is dropped to sell it. It shows only during such a drag.
class BattleActorSellUI final : public UIScript {
public:
    void EnableWithSetData(uint32_t actorSid, uint8_t star);
    /// True when the area was showing and the pointer is inside it.
    bool DisableWithCheckInSellArea();

protected:
    void OnBegin() override;

private:
    void OnEnter(FUIEnterable&);
    void OnExit(FUIEnterable&);

    Platform::Color mBgColor;
};

} // namespace Game
