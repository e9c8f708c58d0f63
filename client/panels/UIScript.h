#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/events/FEvent.h"
#include "client/panels/IUIScriptParamable.h"
#include "client/panels/UIAssetConfig.h"
#include "engine/assets/AssetLoadReference.h"

namespace Game {

class Module;

/// A panel: the code behind one instantiated layout. It begins, is enabled and disabled any number of times, and ends.
///
/// With its end go its routines, timers, listens and `{this, &Panel::Method}` handlers, and every panel that it has
/// added. It also ends, without its hooks, when its layout is destroyed. It stays readable until the frame is over, so
/// a handler may close its own panel.
class UIScript : public Quarn::Tracked, public Quarn::IAssetLoadReferenceable {
public:
    /// Runs once, after `OnEnd`.
    std::function<void(UIScript&)> OnEndEvent;
    Weak<UIAssetConfig> Asset;
    /// Null once the panel has ended.
    Module* _M = nullptr;
    /// Null for a window.
    UIScript* Parent = nullptr;
    /// The window at the top; a window is its own root.
    UIScript* Root = nullptr;
    /// The kept children in the order of adding. They get the enable and disable hooks, and can be removed.
    std::vector<UIScript*> Children;
    bool IsDisabled = false;

    UIScript() = default;
    UIScript(const UIScript&) = delete;
    UIScript& operator=(const UIScript&) = delete;
    ~UIScript() override;

    /// Keeps a panel that has ended until the frame is over.
    static void Retire(std::shared_ptr<UIScript> panel);
    static void FreeRetired();

    /// The named element of the layout. A missing one throws.
    template <class T>
    T& Q(std::string_view name) const {
        return *Asset->Q<T>(name);
    }
    UIAssetConfig& QUI(std::string_view name) const { return *Asset->QUI(name); }

    Quarn::TaskScope& Tasks() { return mTasks; }
    Quarn::FEventAutoRemoveListener& EventAutoRemoveListener() { return mEventAutoRemoveListener; }
    bool IsAssetUsed() const override { return _M != nullptr; }
    /// From the first step of its end on.
    bool IsEnding() const { return mIsEnding; }

    /// For the opener, once `Asset`, `_M` and `Root` are set. A layout that is saved hidden begins disabled.
    virtual void Begin();
    /// The layout stays for the delay at least; a negative one skips the closing animation. Answers the seconds until
    /// the layout is destroyed, or 0 when no animation plays.
    virtual float End(float playBackwardAnimationsWithDelayTime = 0);
    /// Ends the panel and all that it has added without running a hook, and leaves the layout alone.
    void Abandon();
    /// A window closes its module, and a kept child is removed. A child that is not kept stays.
    virtual void CloseSelf();

    void Enable(bool isPlayAnim);
    void Disable(bool isPlayAnim);
    virtual void SwitchEnableOrDisable(bool isPlayAnim);
    virtual void DisableInput(bool isDisabled);

    /// Begins a new panel on a part of the layout. This panel owns it, kept or not.
    template <std::derived_from<UIScript> T>
    T& AddChild(UIAssetConfig& asset, bool isAddToChildren = true) {
        return static_cast<T&>(AddChild(std::make_shared<T>(), asset, isAddToChildren));
    }
    template <std::derived_from<UIScript> T, class TParam>
    T& AddChild(UIAssetConfig& asset, TParam&& param, bool isAddToChildren) {
        const auto child = std::make_shared<T>();
        child->SetParam(std::forward<TParam>(param));
        return static_cast<T&>(AddChild(child, asset, isAddToChildren));
    }
    UIScript& AddChild(std::shared_ptr<UIScript> ui, UIAssetConfig& asset, bool isAddToChildren);
    /// Begins a panel that has an owner already.
    UIScript& InitChild(UIScript& ui, UIAssetConfig& asset);

    // These end children before their parents, and destroy their layouts.
    void RemoveChild(UIScript& ui);
    void RemoveChildAt(int32_t index);
    void ClearChildren();

protected:
    virtual void OnBegin() = 0;
    virtual void OnEnd() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual float OnDestroySelf(bool isPlayAnim, float delayTime);

    /// Makes a panel end with this one, without beginning it.
    void Own(std::shared_ptr<UIScript> ui);
    /// Undoes `Begin` and destroys the layout, so that the panel can begin again on another.
    void DropLayout();

private:
    void RunEndHooks();
    void EndOwnedPanels();
    void Release();
    void CallChildren(void (UIScript::*hook)());
    void WaitAnimationsToDisable();

    std::vector<std::shared_ptr<UIScript>> mOwnedPanels;
    Quarn::FEventAutoRemoveListener mEventAutoRemoveListener;
    Quarn::TaskScope mTasks;
    bool mHasBegun = false;
    bool mIsEnding = false;
};

} // namespace Game
