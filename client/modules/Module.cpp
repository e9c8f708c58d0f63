/*
 * Runs a module's window from loading to closing. An opening runs as a task of the module:
 * OpenAndReport begins an open window again or has OpenNewWindow load one, then announces it,
 * while OpenWith only waits for the outcome. `mUI` is the current window, and hooks or listeners
 * may replace it in the middle of a call, so the methods hold their own pointer and let go through
 * Drop.
 */
#include "client/modules/Module.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/logging/FDebug.h"
#include "client/Windows.h"
#include "engine/assets/AssetLoaded.h"
#include "engine/assets/AssetLoader.h"
#include "engine/ui/InputBlocker.h"
#include "platform/scene/Template.h"

namespace Game {

// The path is built from `mName`, since `name` has been moved from by then; this needs `mName`
// declared before `mUIAssetPath`. "Bag" gives "UI/Bag/BagUI" plus the extension.
Module::Module(std::string name, std::unique_ptr<ModuleService> service)
    : mName(std::move(name)),
      mUIAssetPath(fmt::format("UI/{0}/{0}UI{1}", mName, UIAssetConfig::EXTENSION)),
      mService(std::move(service)) {
    if (mService) {
        mService->_M = this;
        mService->Initialize();
    }
}

Module::~Module() {
    mTasks.Cancel();
    if (mUI) {
        mUI->Abandon();
    }
}

FEvent& Module::GlobalEvent() {
    static FEvent globalEvent;
    return globalEvent;
}

template <class Event>
void Module::Announce() {
    // The module's own listeners come first; if one throws, the global ones hear nothing.
    DispatchFinishEvent(Event{this});
    GlobalEvent().DispatchFinishEvent(Event{this});
}

void Module::CloseUI(float playBackwardAnimationsWithDelayTime) {
    FDebug::Assert(IsOpen(), "{0}UI is not open", mName);
    // Keeps the window alive when a listener reopens the module, which drops it from `mUI`.
    const std::shared_ptr<MainUIScript> window = mUI;
    if (mClosing == window.get()) {
        return;
    }
    mClosing = window.get();

    float delay = playBackwardAnimationsWithDelayTime;
    // Iterates over a copy, as ending a child may change the list. The window waits for its
    // slowest child: with 0 passed and children answering 0.2 and 0.5, it ends with 0.5.
    for (UIScript* child : std::vector(window->Children)) {
        delay = std::max(delay, child->End(0));
    }

    // A listener's exception is held back until the window has ended and been dropped.
    std::exception_ptr failure;
    try {
        Announce<CloseUIEvent>();
    } catch (...) {
        failure = std::current_exception();
    }
    window->End(delay);
    window->Children.clear();
    Drop(window.get());
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void Module::HandUntyped(MainUIScript& window, const std::any& param) {
    auto* const untyped = dynamic_cast<IUIScriptParamable<>*>(&window);
    if (untyped == nullptr) {
        throw Quarn::TypeError(fmt::format("ui[{0}] not found param type {1}", Platform::SimpleTypeName(typeid(window)),
                                           Platform::SimpleTypeName(param.type())));
    }
    untyped->SetParam(param);
}

// The work is the module's own flow: a caller that ends halfway must not leave a window without a layout behind.
Task<> Module::OpenWith(HandParam handParam) {
    const Quarn::CompletionSource<> opened;
    mTasks.Start(OpenAndReport(std::move(handParam), opened));
    co_await opened.Wait();
}

Task<> Module::OpenAndReport(HandParam handParam, Quarn::CompletionSource<> opened) {
    try {
        if (mUI && (mUI->IsEnding() || mClosing == mUI.get())) {
            Drop(mUI.get());
        }
        if (mUI) {
            if (handParam) {
                handParam(*mUI);
            }
            // Without an `Asset`, another call is still loading the window. It has the new
            // parameter and will begin by itself, whereas OnBeginAgain needs the layout that
            // BeginOn has yet to store.
            if (mUI->Asset) {
                mUI->OnBeginAgain();
            }
        } else {
            co_await OpenNewWindow(std::move(handParam));
        }
        Announce<OpenUIEvent>();
    } catch (...) {
        opened.SetException(std::current_exception());
    }
    opened.SetResult();
}

Task<> Module::OpenNewWindow(HandParam handParam) {
    const InputBlocker::Token blocker = InputBlocker::Open("OpenUI");
    const std::shared_ptr<MainUIScript> window = Windows::Get().NewWindow(mName);
    window->_M = this;
    window->Root = window.get();
    // Set before the load, so that a second opening meanwhile finds this window and makes no
    // other.
    mUI = window;
    try {
        if (handParam) {
            handParam(*window);
        }
        const auto loaded = co_await Quarn::AssetLoader::Load(window.get(), mUIAssetPath);
        // The window may have been closed during the load.
        if (window->IsEnding()) {
            throw Quarn::CanceledError();
        }
        window->BeginOn(loaded->As<Platform::Template>()->Root().GetComponent<UIAssetConfig>());
    } catch (...) {
        // Kept without a layout, the window would swallow every later opening.
        if (!window->Asset) {
            window->Abandon();
            Drop(window.get());
        }
        throw;
    }
}

void Module::Drop(const MainUIScript* window) {
    // Does nothing if a newer window has taken the place.
    if (mUI.get() == window) {
        UIScript::Retire(std::exchange(mUI, nullptr));
    }
}

} // namespace Game
