/*
 * Owns the one set of modules and hands out references into it. The accessors go through
 * GetModules, which builds the whole set on the first call. Reset destroys it, so the next access
 * builds a new set, and references or spans taken before are left dangling.
 */
#include "client/modules/AllModuleDefines.h"

#include <vector>

#include "client/login/LoginService.h"

namespace Game {
namespace {

// Login's constructor runs its service's Initialize while `modules` is still null, so code called
// from there must not reach GetModules, which would start a second set.
struct Modules {
    ModuleOf<MsgBoxUI> MsgBox{"MsgBox"};
    ModuleOf<SmallTipsUI> SmallTips{"SmallTips"};
    ModuleOf<BattleUI> Battle{"Battle"};
    ModuleOf<HomeUI> Home{"Home"};
    ModuleOf<GameSettingUI> GameSetting{"GameSetting"};
    ModuleOf<LoginUI, LoginService> Login{"Login", std::make_unique<LoginService>()};
    ModuleOf<BagUI> Bag{"Bag"};
    ModuleOf<BattleLevelUI> BattleLevel{"BattleLevel"};
    ModuleOf<LuckBoxUI> LuckBox{"LuckBox"};
    ModuleOf<ActorBrowserUI> ActorBrowser{"ActorBrowser"};

    // Points at the members above, so a new module needs an entry here too, or All leaves it out.
    std::vector<Module*> All{&MsgBox, &SmallTips, &Battle,      &Home,    &GameSetting,
                             &Login,  &Bag,       &BattleLevel, &LuckBox, &ActorBrowser};
};

std::unique_ptr<Modules> modules;

Modules& GetModules() {
    if (!modules) {
        modules = std::make_unique<Modules>();
    }
    return *modules;
}

} // namespace

ModuleOf<MsgBoxUI>& AllModuleDefines::MsgBox() {
    return GetModules().MsgBox;
}

ModuleOf<SmallTipsUI>& AllModuleDefines::SmallTips() {
    return GetModules().SmallTips;
}

ModuleOf<BattleUI>& AllModuleDefines::BattleUI() {
    return GetModules().Battle;
}

ModuleOf<HomeUI>& AllModuleDefines::Home() {
    return GetModules().Home;
}

ModuleOf<GameSettingUI>& AllModuleDefines::GameSetting() {
    return GetModules().GameSetting;
}

ModuleOf<LoginUI, LoginService>& AllModuleDefines::Login() {
    return GetModules().Login;
}

ModuleOf<BagUI>& AllModuleDefines::Bag() {
    return GetModules().Bag;
}

ModuleOf<BattleLevelUI>& AllModuleDefines::BattleLevel() {
    return GetModules().BattleLevel;
}

ModuleOf<LuckBoxUI>& AllModuleDefines::LuckBox() {
    return GetModules().LuckBox;
}

ModuleOf<ActorBrowserUI>& AllModuleDefines::ActorBrowser() {
    return GetModules().ActorBrowser;
}

std::span<Module* const> AllModuleDefines::All() {
    return GetModules().All;
}

void AllModuleDefines::Reset() {
    modules.reset();
    // The history and the global listeners are static and outlive the modules, so they are emptied
    // separately.
    MainUIScript::WindowHistories.clear();
    Module::GlobalEvent().ClearListens();
    UIScript::FreeRetired();
}

} // namespace Game
