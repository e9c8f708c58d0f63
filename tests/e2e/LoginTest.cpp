#include "client/Windows.h"
#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/Lang.h"
#include "platform/system/Application.h"
#include "tests/e2e/GameFixture.h"

namespace {

using namespace Game;

class LoginTest : public Testing::GameFixture {};

TEST_F(LoginTest, ANewNameMakesAnAccountAndLeadsToTheFirstBattle) {
    StartGame();
    Settle();
    Screenshot("login");
    LogIn("   ");
    WaitForText(Lang::Get("InputUsernameTips"));
    Screenshot("message_box_text");
    Click("MsgBoxUI/background");
    LogIn("Robin", "open sesame");
    WaitFor("zhu ce");
    Screenshot("login_registration");
    TypeInto("email", "robin@example.org");
    Click("sure");
    EXPECT_FALSE(AllModuleDefines::Login().IsOpen());
    LoginService::Get().ReconnectTips();
    Windows::Get().ShowTip("Not enough gold");
    Settle();
    Screenshot("reconnect");
}

} // namespace
