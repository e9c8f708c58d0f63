/*
 * Drives the message box and the small tip through the running game. The box shows a stack of
 * pages: the newest lies on top, closing it brings back the one below, and closing the window ends
 * them all. Pages made here note their answers in a shared list, so that a test can tell a button
 * from a click on the background. The tips are checked against the clock.
 */
#include "client/modules/AllModuleDefines.h"
#include "screens/MsgBox/MsgBoxTextUI.h"
#include "screens/MsgBox/MsgBoxUI.h"
#include "screens/SmallTips/SmallTipsUI.h"
#include "tests/e2e/GameFixture.h"

namespace {

using namespace Game;

class MsgBoxTest : public Testing::GameFixture {
protected:
    std::vector<int32_t> Answers;

    MsgBoxTest() { StartGame(); }

    static ModuleOf<MsgBoxUI>& Box() { return AllModuleDefines::MsgBox(); }

    std::shared_ptr<MsgBoxTextUI> Ask(std::string text, std::vector<std::string> buttons) {
        const auto page = std::make_shared<MsgBoxTextUI>(
            std::move(text), [this](int32_t index) { Answers.push_back(index); }, std::move(buttons));
        Box().OpenUI(page);
        return page;
    }
};

TEST_F(MsgBoxTest, AButtonAnswersAfterThePageHasClosedUnlessTheHookSwallowsIt) {
    const auto page = Ask("Which?", {"One", "Two", "Three"});
    page->IsDisableClickBackground = true;
    // True for the first button swallows its click, so the page stays open and its buttons can
    // still be read after "One".
    page->OnClickBtnHook = [](int32_t index, MsgBoxContentUI&) { return index == 0; };
    page->OnClose = [](int32_t index) {
        // The box must be closed by the time this runs, or the page opened here would stack on one
        // that is ending.
        EXPECT_FALSE(Box().IsOpen());
        Box().OpenUI("Chose " + std::to_string(index));
    };
    Click("MsgBoxUI/background");
    ClickText("One");
    EXPECT_EQ(TextOf("buttons"), "One|Two|Three");
    // The login window keeps the focus while a box lies over it.
    EXPECT_EQ(MainUIScript::WindowFocused, AllModuleDefines::Login().Module::UI());

    ClickText("Two");
    EXPECT_EQ(TextOf("MsgBoxUI/text"), "Chose 1");
    Click("MsgBoxUI/background");
    EXPECT_FALSE(Box().IsOpen());
}

TEST_F(MsgBoxTest, PagesStackWhetherTheWindowOrThePageIsStillLoading) {
    Ask("First", {"A"});
    Ask("Second", {"B"});
    // The second page was asked for while the window itself was loading. From here the window is
    // there and a page may still be loading, which is the other case.
    WaitUntil([] { return static_cast<bool>(Box().UI()->Asset); });
    Ask("Third", {"C"});
    Settle();
    EXPECT_EQ(TextOf("MsgBoxUI/box"), "Third|C");

    Click("MsgBoxUI/background");
    EXPECT_EQ(TextOf("MsgBoxUI/box"), "Second|B");
    Click("button 0");
    EXPECT_EQ(TextOf("MsgBoxUI/box"), "First|A");
    // The third page closed without an answer and the second gave 0, so the list holds that single
    // 0.
    EXPECT_EQ(Answers, std::vector{0}) << "the background gives no answer";
}

TEST_F(MsgBoxTest, StackedPagesEndWithTheWindowAndAWrongParameterHarmsNone) {
    AllowError("not found int");
    int ended = 0;
    for (const char* text : {"Below", "Above"}) {
        Ask(text, {})->OnEndEvent = [&](UIScript&) { ++ended; };
        Settle();
    }
    // The box takes no int: the error is logged, and the page on top stays as it was.
    Box().OpenUI(7);
    Settle();
    EXPECT_TRUE(Log.Contains("not found int"));
    EXPECT_EQ(TextOf("MsgBoxUI/box"), "Above");

    Box().CloseUI();
    EXPECT_EQ(ended, 2);
}

TEST_F(MsgBoxTest, ANewTipReplacesTheShownOneAndGetsItsOwnTime) {
    SmallTipsUI::Show("Not enough gold");
    Settle();
    Screenshot("small_tip");
    Wait(1);
    SmallTipsUI::Show("The bench is full");
    // This is 2.9 seconds after the first tip, whose time would be over, but 1.9 after the second.
    // At 2.1 the second is gone too, so a tip lasts about two seconds by default.
    Wait(1.9F);
    EXPECT_EQ(TextOf("SmallTipsUI"), "The bench is full");
    Wait(0.2F);
    EXPECT_FALSE(AllModuleDefines::SmallTips().IsOpen());

    SmallTipsUI::Show("Brief", 0.5F);
    WaitForText("Brief");
    Wait(0.6F);
    EXPECT_FALSE(AllModuleDefines::SmallTips().IsOpen());
}

} // namespace
