#pragma once

#include "platform/sdk/OrvanSdk.h"

namespace Game {

/// Turns the user of the Orvan platform into a login to the game server. The SDK calls it on a thread of its own;
/// whatever touches the game is handed to the main thread.
class GameOrvanInitListener final : public Platform::OrvanInitListener {
public:
    /// Logs the user in to the game server, or without one starts the SDK's own login.
    static void OnLoginResult(const std::optional<Platform::OrvanUser>& user);
    /// Closes the login window on success, and otherwise offers to try again.
    static void LoginToServer(const std::string& userId, const std::string& name);

    void OnInitSuccess(const std::optional<Platform::OrvanUser>& user) override;
    void OnInitError(int32_t code, const std::string& message) override;
    void OnSwitchUser(bool isSwitched, int32_t code, const std::optional<Platform::OrvanUser>& user) override;
};

/// Takes the outcome of the SDK's own login, in the same way.
class GameOrvanLoginListener final : public Platform::OrvanLoginListener {
public:
    void OnLoginFinished(bool isLoggedIn, int32_t code, const std::optional<Platform::OrvanUser>& user) override;
};

} // namespace Game
