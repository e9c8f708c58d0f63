/*
 * Logs the player in, by account or through the platform's SDK, as the configured channel says. An
 * account login comes from the form or a stored token; both pass through Login, whose progress
 * returns to OnLoginResult. Success closes the window, or on a first login opens the registration
 * inside it. The game goes on from OnEnd, which takes the presence of player data as proof that
 * the login went through.
 */
#include "screens/Login/LoginUI.h"

#include "base/logging/FDebug.h"
#include "client/login/GameOrvanListeners.h"
#include "client/login/LoginService.h"
#include "client/net/GameNet.h"
#include "client/startup/SysCfg.h"
#include "engine/ui/InputBlocker.h"
#include "platform/sdk/Analytics.h"
#include "platform/system/Application.h"
#include "platform/ui/elements/TextField.h"
#include "screens/Login/RegisterUI.h"
#include "screens/Screens.h"
#include "screens/SmallTips/SmallTipsUI.h"

namespace Game {
namespace {

using Platform::OrvanSdk;

constexpr std::string_view USER_NAME = "yong hu ming";
constexpr std::string_view PASSWORD = "mi ma";
constexpr std::string_view LOGIN_BUTTON = "deng lu";
constexpr std::string_view AUTO_LOGIN = "auto login";
constexpr std::string_view REGISTRATION = "zhu ce";

void LogInPlatformUser() {
    GameOrvanInitListener::OnLoginResult(OrvanSdk::CurrentUser());
}

} // namespace

bool LoginUI::CheckLogin() {
    AllModuleDefines::Login().OpenUI();
    // Opening the window does not log anyone in yet, so the answer is false every time.
    return false;
}

void LoginUI::Login(std::string user, std::string password, std::string token) {
    // A token takes precedence: name and password may then be empty, as they are when
    // BeginAccountLogin calls. Without one a name is required, while an empty password is left for
    // the server to judge.
    if (!token.empty()) {
        Q<Node>(AUTO_LOGIN).SetActive(true);
    } else if (Quarn::StringQuarnUtility::IsBlank(user)) {
        AllModuleDefines::MsgBox().OpenUI(Lang::Get("InputUsernameTips"));
        return;
    }
    // The strings are moved into the record and the record into the task, which goes on after this
    // call has returned. The token is therefore tested above, before it is moved.
    UserProto::Login record{std::move(user), std::move(password), std::move(token),
                            std::string(Platform::Application::Version())};
    Tasks().Start(LoginUtility::Login(std::move(record), {this, &LoginUI::OnLoginResult}));
}

void LoginUI::OnBegin() {
    if (SysCfg::I.Channel == SysCfg::EChannel::None) {
        BeginAccountLogin();
    } else if (SysCfg::I.Channel == SysCfg::EChannel::Orvan) {
        BeginPlatformLogin();
    }
}

void LoginUI::OnEnd() {
    MainUIScript::OnEnd();
    // A logout and the debug launcher close this window too.
    if (LoginService::PlayerData() != nullptr) {
        LoginUtility::LoginCompleteNext();
    }
}

void LoginUI::BeginAccountLogin() {
    // Done before the stored token is tried, so that nothing opened by that login is closed again
    // here.
    for (Module* other : AllModuleDefines::All()) {
        if (other != _M && other->IsOpen()) {
            other->CloseUI(0);
        }
    }
    Q<FUIButton>(LOGIN_BUTTON).AddClickHandleVoid({this, &LoginUI::OnClickLogin});
    Q<TextField>(PASSWORD).OnSubmit.Add({this, &LoginUI::OnSubmitPassword});
    SmallTipsUI::TellOfUndrawable(Asset->GetNode());
    // Comes last, with the form already wired, so the player can still log in by hand if the token
    // is refused.
    if (std::string token = LoginService::Token(); !token.empty()) {
        Login({}, {}, std::move(token));
    }
}

void LoginUI::BeginPlatformLogin() {
    Q<Node>(USER_NAME).SetActive(false);
    Q<Node>(PASSWORD).SetActive(false);
    Q<Node>("account hint").SetActive(false);
    // An SDK that is already initialized is asked for its user directly. Otherwise the listener
    // passed to Initialize takes over.
    if (OrvanSdk::IsInitialized()) {
        FDebug::Print("sdk login");
        LogInPlatformUser();
    } else {
        FDebug::Print("sdk init");
        OrvanSdk::SetDebugMode(SysCfg::I.EnableLogViewer);
        OrvanSdk::Initialize(SysCfg::I.PlatformId, OrvanSdk::EOrientation::Landscape,
                             std::make_shared<GameOrvanInitListener>());
    }
    // The button stays when the fields are hidden, and lets the player try again with the SDK's
    // current user.
    Q<FUIButton>(LOGIN_BUTTON).AddClickHandleVoid(&LogInPlatformUser);
}

void LoginUI::OnClickLogin() {
    Login(Q<TextField>(USER_NAME).String(), Q<TextField>(PASSWORD).String(), {});
}

// What covers the button stops only the pointer, and the field keeps the keys.
void LoginUI::OnSubmitPassword() {
    if (!InputBlocker::IsActive() && !AllModuleDefines::MsgBox().IsOpen()) {
        OnClickLogin();
    }
}

void LoginUI::OnLoginResult(LoginUtility::EState state, const std::string& text) {
    switch (state) {
        case LoginUtility::EState::Success: OnLoggedIn(); break;
        case LoginUtility::EState::ConnectFailure:
            AllModuleDefines::MsgBox().OpenUI(Lang::Get("connectFailed"));
            Q<Node>(AUTO_LOGIN).SetActive(false);
            break;
        // The sign of the automatic login goes away as soon as the login is being sent, or above
        // when no connection was made.
        case LoginUtility::EState::StartSendLogin: Q<Node>(AUTO_LOGIN).SetActive(false); break;
        case LoginUtility::EState::Failure:
            // Of a lost link, its close handler tells.
            if (GameNet::Main().IsConnected()) {
                AllModuleDefines::MsgBox().OpenUI(text);
            }
            break;
    }
}

void LoginUI::OnLoggedIn() {
    if (!LoginUtility::IsFirstLogin()) {
        _M->CloseUI(0);
        return;
    }
    Platform::Analytics::ReportRegistration(std::to_string(LoginService::Id()), {}, "");
    // On a first login the window stays open with the registration in place of the form, so OnEnd,
    // and with it the next step of the game, waits until the window is closed.
    Q<Node>("form").SetActive(false);
    AddChild<RegisterUI>(QUI(REGISTRATION)).Enable(true);
}

} // namespace Game
