/*
 * Checks the life of windows and their child panels with probes that note each begin, enable,
 * disable and end in one global list. A factory installed by the fixture puts probe windows in
 * place of the game's own, so two modules can open the same layout and compete for the focus. The
 * tests open and close them, then compare the noted hooks, the focus and the history with the
 * expected order. Weak pointers show when scripts and layouts are really freed.
 */
#include "client/modules/AllModuleDefines.h"
#include "engine/ui/FUIButton.h"
#include "engine/ui/InputBlocker.h"
#include "platform/scene/Node.h"
#include "screens/GameWindows.h"
#include "tests/e2e/GameFixture.h"

namespace {

using namespace Game;
using Hooks = std::vector<std::string>;

/// The hooks that have run, such as "a end".
Hooks hooks;

// Leaves the list empty, so the next call returns just the hooks that ran in between.
Hooks TakeHooks() {
    return std::exchange(hooks, {});
}

// The base decides what is probed: UIScript makes a child panel, MainUIScript a whole window.
template <class Base>
class Probe : public Base, public IUIScriptParamable<std::string> {
public:
    // The name has to arrive before OnBegin, since that hook already notes it.
    void SetParam(std::string name) override { mName = std::move(name); }

    /// On a copy of the registration panel, which is saved hidden.
    Probe<UIScript>& AddProbe(std::string name, bool isKept) {
        UIAssetConfig& layout = this->Root->QUI("zhu ce").Instantiate(this->Asset->GetNode());
        // Without this the probe would start out disabled, as a panel on the hidden original does.
        layout.GetNode().SetActive(true);
        return this->template AddChild<Probe<UIScript>>(layout, std::move(name), isKept);
    }

protected:
    void OnBegin() override { Note("begin"); }
    void OnEnd() override {
        // The note comes before the base's work, so hooks that the base sets off are listed after
        // this one.
        Note("end");
        Base::OnEnd();
    }
    void OnEnable() override {
        Note("enable");
        Base::OnEnable();
    }
    void OnDisable() override {
        Note("disable");
        Base::OnDisable();
    }

private:
    void Note(const std::string& hook) { hooks.push_back(mName + " " + hook); }

    std::string mName;
};

class ProbeWindow : public Probe<MainUIScript> {
public:
    // False makes the window close when another takes the focus, instead of waiting in the history
    // to return.
    bool IsKeptInHistory = true;
    int Clicks = 0;
    int Closings = 0;

    bool IsRecordToHistory() const override { return IsKeptInHistory; }

protected:
    void OnBegin() override {
        Probe::OnBegin();
        // Handlers are added in OnBegin, so a second begin without a cleanup between would count a
        // single click twice.
        Q<FUIButton>("deng lu").AddClickHandleVoid([this] { ++Clicks; });
        Module::GlobalEvent().Listen(EventAutoRemoveListener(), this, &ProbeWindow::OnAnyClose);
    }

private:
    void OnAnyClose(const CloseUIEvent&) { ++Closings; }
};

class ProbeWindows : public GameWindows {
public:
    // Whatever name is asked for, the answer is a new probe window.
    std::shared_ptr<MainUIScript> NewWindow(std::string_view) override { return std::make_shared<ProbeWindow>(); }
};

/// Modules whose windows are probes on the login window's layout.
class PanelTest : public Testing::GameFixture {
protected:
    using ProbeModule = ModuleOf<ProbeWindow>;

    // Both modules share one layout but are separate, so each can hold a window of its own at the
    // same time.
    ProbeModule A{"Login"};
    ProbeModule B{"Login"};

    PanelTest() {
        StartGame();
        // The game has opened its login window by now. It is cleared before the factory changes,
        // so that later windows are all probes.
        MainUIScript::ClearAllUI();
        Windows::Install(std::make_unique<ProbeWindows>());
        Settle();
        // The list is global and outlives a fixture, so hooks from an earlier test could still be
        // in it.
        hooks.clear();
    }

    ProbeWindow& Open(ProbeModule& module, const std::string& name) {
        module.OpenUI(name);
        Settle();
        return *module.UI();
    }
};

TEST_F(PanelTest, WindowsShareOneFocusAndReturnFromTheHistory) {
    ProbeWindow& a = Open(A, "a");
    ProbeWindow& b = Open(B, "b");
    // The new window is enabled before the old one is disabled.
    EXPECT_EQ(TakeHooks(), (Hooks{"a begin", "a enable", "b begin", "b enable", "a disable"}));
    EXPECT_EQ(MainUIScript::WindowFocused, &b);
    EXPECT_FALSE(a.Asset->GetNode().IsActive());

    // Taken before the close, because the window ends at once while its layout lives on for the
    // animation.
    const Weak<UIAssetConfig> closing = b.Asset;
    b.CloseSelf();
    EXPECT_EQ(TakeHooks(), (Hooks{"b disable", "b end", "a enable"}));
    EXPECT_EQ(MainUIScript::WindowFocused, &a);
    Step();
    EXPECT_TRUE(closing) << "it stays for its closing animation";
    Settle();
    EXPECT_FALSE(closing);

    // The window now stays out of the history, so opening the other closes it for good.
    a.IsKeptInHistory = false;
    Open(B, "b");
    EXPECT_FALSE(A.IsOpen());

    Open(A, "a");
    MainUIScript::ClearAllUI();
    EXPECT_FALSE(A.IsOpen() || B.IsOpen() || MainUIScript::WindowFocused);
    EXPECT_TRUE(MainUIScript::WindowHistories.empty());
}

TEST_F(PanelTest, AWindowOpenedAgainComesToTheFrontWithOneSetOfHandlers) {
    ProbeWindow& a = Open(A, "a");
    const Weak<UIScript> child = &a.AddProbe("child", true);
    ProbeWindow& b = Open(B, "b");
    // Opening again returns the same window, but its child is ended even though it was added as
    // kept.
    EXPECT_EQ(&Open(A, "a"), &a);

    EXPECT_EQ(MainUIScript::WindowFocused, &a);
    // The window that returned to the front has left the history, so just the other one is in it.
    EXPECT_EQ(MainUIScript::WindowHistories, std::vector<Weak<MainUIScript>>{&b});
    EXPECT_FALSE(child);
    Click("deng lu");
    B.CloseUI();
    EXPECT_EQ(a.Clicks, 1);
    EXPECT_EQ(a.Closings, 1);
    EXPECT_TRUE(MainUIScript::WindowHistories.empty());
}

TEST_F(PanelTest, ChildrenEndBeforeTheirParentAndNoneOutlivesItsWindowOrItsLayout) {
    ProbeWindow& window = Open(A, "a");
    auto& removed = window.AddProbe("removed", true);
    removed.AddProbe("first", true);
    removed.AddProbe("second", true);
    const Weak<UIScript> loose = &window.AddProbe("loose", false);
    const Weak<UIScript> grandchild = &window.AddProbe("kept", true).AddProbe("grandchild", true);
    const Weak<UIScript> orphan = &window.AddProbe("orphan", false);
    // Drops the hooks of the building above, so the next list begins with the closings.
    hooks.clear();

    removed.CloseSelf();
    loose->CloseSelf();
    orphan->Asset->GetNode().DestroyNow();
    // Closing a kept child ends its own children first. The loose panel and the orphan note
    // nothing here: the first lives on until the window closes, the second is freed with its
    // layout.
    EXPECT_EQ(TakeHooks(),
              (Hooks{"first disable", "first end", "second disable", "second end", "removed disable", "removed end"}));
    EXPECT_FALSE(orphan);

    A.CloseUI();
    // The kept descendants end before the window and the loose one after it. Among the kept, the
    // parent comes before the grandchild here, unlike in the direct close above.
    EXPECT_EQ(TakeHooks(), (Hooks{"kept disable", "kept end", "grandchild disable", "grandchild end", "a disable",
                                  "a end", "loose disable", "loose end"}));
    EXPECT_FALSE(loose || grandchild);
    Settle();
}

TEST_F(PanelTest, HidingWaitsForTheAnimationAndANegativeDelaySkipsIt) {
    ProbeWindow& window = Open(A, "a");
    auto& panel = window.AddChild<Probe<UIScript>>(window.QUI("zhu ce"), "panel", false);
    EXPECT_TRUE(panel.IsDisabled) << "its layout is saved hidden";
    panel.Enable(true);
    Settle();

    panel.Disable(true);
    // Two frames are too few for the closing animation, so the layout still shows and the hiding
    // can be called off.
    Step(2);
    EXPECT_TRUE(IsShown("zhu ce"));
    panel.Enable(true);
    Settle();
    EXPECT_TRUE(IsShown("zhu ce")) << "enabling calls the hiding off";
    panel.SwitchEnableOrDisable(true);
    Settle();
    EXPECT_FALSE(panel.Asset->GetNode().IsActive());

    const Weak<UIAssetConfig> layout = window.Asset;
    // With a negative delay the layout is gone after one frame, where a plain close would still be
    // playing its animation.
    A.CloseUI(-1);
    Step();
    EXPECT_FALSE(layout);
}

TEST_F(PanelTest, AnOpeningThatFailsOrIsCutShortLeavesTheModuleClosed) {
    AllowError("nowhere");
    AllowError("not found param type");
    ProbeModule missing("Nowhere");
    missing.OpenUI();
    // A probe takes a string, so the int makes the opening fail and leaves the module closed.
    A.OpenUI(42);
    Settle();
    EXPECT_FALSE(missing.IsOpen() || A.IsOpen());
    EXPECT_TRUE(Log.Contains("ui[ProbeWindow] not found param type int"));

    ProbeModule uncached("SmallTips");
    uncached.OpenUI();
    // While the layout loads, the module counts as open, the window has no asset and input is
    // blocked. Closing at this moment must run no hook.
    ASSERT_TRUE(uncached.IsOpen() && !uncached.UI()->Asset && InputBlocker::IsActive());
    uncached.CloseUI();
    Settle();
    EXPECT_EQ(TakeHooks(), Hooks{});

    // The failed opening above does not keep the module from opening again.
    EXPECT_TRUE(Open(A, "a").Asset);
    // Closing a module that is not open breaks an assertion instead of passing silently.
    EXPECT_THROW(B.CloseUI(), Quarn::AssertionError);
}

} // namespace
