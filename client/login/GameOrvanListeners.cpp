/*
 * Carries the SDK's callbacks over to the game's login flow. A callback with a user leads to
 * LoginToServer, which posts the request through EngineTimer; one without a user starts the SDK's
 * own login, whose outcome reaches GameOrvanLoginListener and from there LoginToServer again.
 * OnServerAnswer then closes the login window or offers a retry, which goes through LoginToServer
 * once more.
 */
#include "client/login/GameOrvanListeners.h"

#include <fmt/core.h>

#include "base/logging/FDebug.h"
#include "client/Windows.h"
#include "client/login/LoginService.h"
#include "client/login/LoginUtility.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/EngineTimer.h"
#include "engine/Lang.h"
#include "platform/system/Application.h"

namespace Game {
namespace {

using Platform::Application;
using Platform::OrvanSdk;
using Platform::OrvanUser;
using EState = LoginUtility::EState;

void LogThread() {
    FDebug::Print("thread:{0}", Application::ThreadNumber());
}

// The lambda owns the text, since the caller's string may be gone by the time it runs.
void PostMessageBox(std::string text) {
    EngineTimer::Post([text = std::move(text)] { AllModuleDefines::MsgBox().OpenUI(text); });
}

void OnServerAnswer(const UserProto::SdkLogin& login, EState state, const std::string& text) {
    LogThread();
    if (state == EState::Success) {
        // A switch of user may come at any time, also in mid-game.
        if (AllModuleDefines::Login().IsOpen()) {
            AllModuleDefines::Login().CloseUI(0);
        }
    } else if (state != EState::StartSendLogin) {
        // The button index is ignored, so however the box is closed, the login is tried again with
        // the same user.
        Windows::Get().Ask(
            {.Text = "falure " + Quarn::EnumToString(state) + "\n" + text,
             .Btns = {Lang::Get("retry")},
             .OnClose = [login](int32_t) { GameOrvanInitListener::LoginToServer(login.UserId, login.Name); }});
    }
}

} // namespace

void GameOrvanInitListener::OnLoginResult(const std::optional<OrvanUser>& user) {
    if (user) {
        LoginToServer(user->UserId, user->Nickname);
    } else {
        OrvanSdk::Login(std::make_shared<GameOrvanLoginListener>());
    }
}

void GameOrvanInitListener::LoginToServer(const std::string& userId, const std::string& name) {
    LogThread();
    // The record is built before posting and copies both strings, so the references need not
    // outlive this call.
    EngineTimer::Post([login = UserProto::SdkLogin{userId, name, std::string(Application::Version())}] {
        // Runs in the service's task scope, so a logout, which cancels that scope, also drops a
        // login still under way.
        LoginService::Get().Tasks().Start(LoginUtility::Login(
            login, [login](EState state, const std::string& text) { OnServerAnswer(login, state, text); }));
    });
}

void GameOrvanInitListener::OnInitSuccess(const std::optional<OrvanUser>& user) {
    OnLoginResult(user);
}

void GameOrvanInitListener::OnInitError(int32_t code, const std::string& message) {
    PostMessageBox(fmt::format("init error: {0}\n{1}", code, message));
}

void GameOrvanInitListener::OnSwitchUser(bool isSwitched, int32_t code, const std::optional<OrvanUser>& user) {
    if (isSwitched) {
        OnLoginResult(user);
    } else {
        PostMessageBox(std::to_string(code));
    }
}

void GameOrvanLoginListener::OnLoginFinished(bool isLoggedIn, int32_t code, const std::optional<OrvanUser>& user) {
    FDebug::Print("{0} {1} {2} {3}", "OnLoginFinished", isLoggedIn, code, user ? user->UserId : "");
    // A login reported without a user falls through to the branches below and is treated as a
    // failure.
    if (isLoggedIn && user) {
        GameOrvanInitListener::LoginToServer(user->UserId, user->Nickname);
    } else if (code == OrvanSdk::CODE_PLAYER_QUIT) {
        EngineTimer::Post(&Application::Quit);
    } else {
        EngineTimer::Post(
            [code] { AllModuleDefines::MsgBox().OpenUI(fmt::format("{0} {1}", Lang::Get("LoginFailure"), code)); });
    }
}

} // namespace Game
