#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

struct OrvanUser {
    std::string UserId;
    std::string Nickname;
};

/// Called on the SDK's thread.
class OrvanInitListener {
public:
    virtual ~OrvanInitListener() = default;

    /// With the user who is still logged in from an earlier run, if any.
    virtual void OnInitSuccess(const std::optional<OrvanUser>& user) = 0;
    virtual void OnInitError(int32_t code, const std::string& message) = 0;
    virtual void OnSwitchUser(bool isSwitched, int32_t code, const std::optional<OrvanUser>& user) = 0;
};

/// Called on the SDK's thread.
class OrvanLoginListener {
public:
    virtual ~OrvanLoginListener() = default;

    virtual void OnLoginFinished(bool isLoggedIn, int32_t code, const std::optional<OrvanUser>& user) = 0;
};

/// The stand-in for the login SDK of the Orvan platform. It has no screens and no network: a login signs in the one
/// guest account that it keeps in `Application::DataDirectory()`. Any thread may call it, and it answers its listeners
/// in order on a thread of its own.
class OrvanSdk {
public:
    enum class EOrientation : uint8_t { Landscape, Portrait };

    static constexpr int32_t CODE_SUCCESS = 0;
    static constexpr int32_t CODE_BAD_PLATFORM_ID = 1001;
    static constexpr int32_t CODE_NOT_INITIALIZED = 1002;
    static constexpr int32_t CODE_STORAGE_FAILED = 1003;
    /// The player chose to leave the game rather than log in.
    static constexpr int32_t CODE_PLAYER_QUIT = 2005;

    /// In debug mode every call is noted in the engine's log.
    static void SetDebugMode(bool isDebugMode);

    /// Fails for an empty platform id.
    static void Initialize(std::string platformId, EOrientation orientation,
                           std::shared_ptr<OrvanInitListener> listener);
    static bool IsInitialized();

    static std::optional<OrvanUser> CurrentUser();
    static void Login(std::shared_ptr<OrvanLoginListener> listener);
    static void Logout();

    // What a player would do on the platform's own screens.

    /// The next login ends with this code, and without a user.
    static void RefuseNextLogin(int32_t code);
    /// Replaces the guest account by a new one, and tells the listener given to `Initialize`.
    static void SwitchUser();

    /// Lets the listeners that are due finish, ends the thread and goes back to the state at start-up.
    static void Reset();
};

} // namespace Platform
