#pragma once

#include <span>

#include "client/modules/Module.h"

namespace Game {

class ActorBrowserUI;
class BagUI;
class BattleLevelUI;
class BattleUI;
class GameSettingUI;
class HomeUI;
class LoginService;
class LoginUI;
class LuckBoxUI;
class MsgBoxUI;
class SmallTipsUI;

/// The game's modules, through which windows reach each other. All are created together when one is first used.
class AllModuleDefines {
public:
    static ModuleOf<MsgBoxUI>& MsgBox();
    static ModuleOf<SmallTipsUI>& SmallTips();
    static ModuleOf<Game::BattleUI>& BattleUI();
    static ModuleOf<HomeUI>& Home();
    static ModuleOf<GameSettingUI>& GameSetting();
    static ModuleOf<LoginUI, LoginService>& Login();
    static ModuleOf<BagUI>& Bag();
    static ModuleOf<BattleLevelUI>& BattleLevel();
    static ModuleOf<LuckBoxUI>& LuckBox();
    static ModuleOf<ActorBrowserUI>& ActorBrowser();

    /// In the order above.
    static std::span<Module* const> All();

    /// Drops the modules, and their windows without running a hook. Only between frames.
    static void Reset();
};

} // namespace Game
