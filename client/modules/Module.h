#pragma once

#include <string>

#include "client/panels/MainUIScript.h"

namespace Game {

class Module;

/// After every opening, also of a window that was open already.
struct OpenUIEvent {
    Game::Module* Module = nullptr;
};

/// After the window's children have ended, and before the window does.
struct CloseUIEvent {
    Game::Module* Module = nullptr;
};

/// The state and the server handlers of a module that outlive its window.
class ModuleService : public Quarn::Tracked {
public:
    Module* _M = nullptr;

    virtual ~ModuleService() = default;
    virtual void Initialize() = 0;
    virtual void Uninitialize() = 0;
};

/// Opens and closes one window, and tells of both. It does not need to know the window's class.
class Module : public FEvent {
public:
    /// The window's class is `name` + "UI".
    explicit Module(std::string name, std::unique_ptr<ModuleService> service = nullptr);
    ~Module() override;

    /// Repeats the events of every module.
    static FEvent& GlobalEvent();

    const std::string& UIAssetPath() const { return mUIAssetPath; }
    /// Null while closed. While its layout loads, the window is there without an `Asset`.
    MainUIScript* UI() const { return mUI.get(); }
    bool IsOpen() const { return mUI != nullptr; }

    /// Opens the window, or begins the open one again. A failure is logged.
    void OpenUI() { mTasks.Start(Open()); }
    /// The window gets `param` through its `IUIScriptParamable<T>`, or else its `IUIScriptParamable<>`. Any text counts
    /// as a `std::string`, and a shared panel of any class as a `std::shared_ptr<UIScript>`.
    template <class T>
    void OpenUI(T param) {
        mTasks.Start(Open(std::move(param)));
    }

    /// `OpenUI` to wait for: ends when the window has begun, or at once if another call is still loading it. The window
    /// opens even if the waiting flow ends first.
    Task<> Open() { return OpenWith(nullptr); }
    template <class T>
    Task<> Open(T param) {
        if constexpr (std::convertible_to<T, std::string>) {
            return OpenWith(Handing<std::string>(std::move(param)));
        } else if constexpr (std::convertible_to<T, std::shared_ptr<UIScript>>) {
            return OpenWith(Handing<std::shared_ptr<UIScript>>(std::move(param)));
        } else {
            return OpenWith(Handing<T>(std::move(param)));
        }
    }

    /// The delay that closes a window at once.
    static constexpr float WITHOUT_ANIMATION = -1;

    /// Only while the window is open. For the delay, see `UIScript::End`.
    void CloseUI(float playBackwardAnimationsWithDelayTime = 0);

protected:
    ModuleService* Service() const { return mService.get(); }

private:
    using HandParam = std::function<void(MainUIScript&)>;

    template <class T>
    static HandParam Handing(T param) {
        return [param = std::move(param)](MainUIScript& window) {
            if (auto* const typed = dynamic_cast<IUIScriptParamable<T>*>(&window)) {
                typed->SetParam(param);
            } else {
                HandUntyped(window, param);
            }
        };
    }

    static void HandUntyped(MainUIScript& window, const std::any& param);
    Task<> OpenWith(HandParam handParam);
    Task<> OpenAndReport(HandParam handParam, Quarn::CompletionSource<> opened);
    Task<> OpenNewWindow(HandParam handParam);
    template <class Event>
    void Announce();
    void Drop(const MainUIScript* window);

    std::string mName;
    std::string mUIAssetPath;
    std::unique_ptr<ModuleService> mService;
    std::shared_ptr<MainUIScript> mUI;
    /// The window inside `CloseUI`, whose hooks may close or open the module again.
    Weak<MainUIScript> mClosing;
    Quarn::TaskScope mTasks;
};

/// A module with the classes of its window and its service. Only the calls that hand one out need its header.
template <class TUI, class TService = ModuleService>
class ModuleOf : public Module {
public:
    using Module::Module;

    TUI* UI() const { return IsOpen() ? &dynamic_cast<TUI&>(*Module::UI()) : nullptr; }
    /// Null for a module without one.
    TService* Service() const { return static_cast<TService*>(Module::Service()); }

    /// `Open`, answering the window: null if it has closed again already.
    template <class... Param>
    Task<TUI*> OpenAndGetUI(Param... param) {
        co_await Open(std::move(param)...);
        co_return UI();
    }
};

} // namespace Game
