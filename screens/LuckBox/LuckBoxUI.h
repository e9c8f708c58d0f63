#pragma once

#include "client/panels/MainUIScript.h"

namespace Game {

/// Two chests that trade a price for random items, and the list of all that they can hold.
class LuckBoxUI : public MainUIScript {
protected:
    void OnBegin() override;

private:
    void DisplayDrawButton(uint32_t sid);
    Task<> Draw(FUIClickable& button);
    Task<> OpenChest(uint32_t sid);
    static void OnClickRewardShow();
};

} // namespace Game
