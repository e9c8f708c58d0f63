/*
 * Makes windows from their names and message box pages from questions, so that code which knows
 * only the Windows interface can reach the screens.
 */
#include "screens/GameWindows.h"

#include <map>

#include "client/modules/AllModuleDefines.h"
#include "screens/ActorBrowser/ActorBrowserUI.h"
#include "screens/Bag/BagUI.h"
#include "screens/BattleLevel/BattleLevelUI.h"
#include "screens/GameSetting/GameSettingUI.h"
#include "screens/Home/HomeUI.h"
#include "screens/Login/LoginUI.h"
#include "screens/LuckBox/LuckBoxUI.h"
#include "screens/MsgBox/MsgBoxTextUI.h"
#include "screens/MsgBox/MsgBoxUI.h"
#include "screens/SmallTips/SmallTipsUI.h"
#include "screens/battle/BattleUI.h"

namespace Game {
namespace {

template <class Window>
std::shared_ptr<MainUIScript> New() {
    return std::make_shared<Window>();
}

// The keys leave out the "UI" of the class name: "Bag" makes a BagUI. The values are functions, so
// no window is built before it is asked for, and each request gets a new one. A window without an
// entry here cannot be opened by name.
const std::map<std::string_view, std::shared_ptr<MainUIScript> (*)()> WINDOWS{
    {"ActorBrowser", &New<ActorBrowserUI>},
    {"Bag", &New<BagUI>},
    {"Battle", &New<BattleUI>},
    {"BattleLevel", &New<BattleLevelUI>},
    {"GameSetting", &New<GameSettingUI>},
    {"Home", &New<HomeUI>},
    {"Login", &New<LoginUI>},
    {"LuckBox", &New<LuckBoxUI>},
    {"MsgBox", &New<MsgBoxUI>},
    {"SmallTips", &New<SmallTipsUI>},
};

} // namespace

std::shared_ptr<MainUIScript> GameWindows::NewWindow(std::string_view name) {
    const auto found = WINDOWS.find(name);
    if (found == WINDOWS.end()) {
        throw Quarn::TypeError("there is no window " + std::string(name) + "UI");
    }
    return found->second();
}

void GameWindows::Ask(Question question) {
    // The text, handler and labels are moved out of the question; the flag read afterwards is not
    // among them.
    const auto page =
        std::make_shared<MsgBoxTextUI>(std::move(question.Text), std::move(question.OnClose), std::move(question.Btns));
    page->IsDisableClickBackground = question.IsDisableClickBackground;
    AllModuleDefines::MsgBox().OpenUI(page);
}

} // namespace Game
