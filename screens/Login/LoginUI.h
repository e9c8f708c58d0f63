#pragma once

#include "client/login/LoginUtility.h"
#include "client/panels/MainUIScript.h"

namespace Game {

/// The login window: name and password or the stored token, or on the Orvan channel the platform's login. When it
/// closes with a player logged in, the game moves on.
class LoginUI : public MainUIScript {
public:
    /// Opens the window, and answers false.
    static bool CheckLogin();

    /// With a token, name and password do not count.
    void Login(std::string user, std::string password, std::string token);

protected:
    void OnBegin() override;
    void OnEnd() override;

private:
    void BeginAccountLogin();
    void BeginPlatformLogin();
    void OnClickLogin();
    void OnSubmitPassword();
    void OnLoginResult(LoginUtility::EState state, const std::string& text);
    void OnLoggedIn();
};

} // namespace Game
