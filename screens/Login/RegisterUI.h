#pragma once

#include "client/panels/UIScript.h"

namespace Game {

/// Asks a new player for an e-mail address and a telephone number, both optional, and then closes the login window.
class RegisterUI : public UIScript {
protected:
    void OnBegin() override;

private:
    Task<> OnClickSure();
    void Leave();
};

} // namespace Game
