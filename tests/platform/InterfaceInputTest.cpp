/*
 * Plays mouse, touch and keyboard input into small interfaces and checks what listeners, a slider
 * and text fields make of it. In the pointer tests, recorders on nested nodes append to one shared
 * string, which TakeHeard hands over and empties, so a check sees just what came since the last
 * one. The typing tests begin with the focus already in Name and compare the text, the clipboard
 * and the callbacks after each run of keys. Both fixtures take a step before the first input, and
 * their members have to be built in the order written.
 */
#include <SDL_clipboard.h>

#include "platform/ui/elements/Fader.h"
#include "platform/ui/elements/Slider.h"
#include "platform/ui/elements/TextField.h"
#include "platform/ui/pointer/InputReceiver.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/OffscreenWindow.h"

namespace Platform {
namespace {

using Testing::Player;

/// Writes what it hears into one text for all recorders, so that the order shows.
struct Recorder : Component {
    Recorder(std::string& heard, std::string tag) : Heard(heard), Tag(std::move(tag)) {}

    void Note(const std::string& event) { Heard += Tag + "." + event + " "; }

    std::string& Heard;
    std::string Tag;
};

struct ButtonRecorder : Recorder, ClickListener, PressListener {
    using Recorder::Recorder;

    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override {
        // Noted first, because the action may destroy the node that holds this recorder.
        Note("click");
        Action.Invoke();
    }

    Handler<> Action;
};

struct DragRecorder : Recorder, DragListener {
    using Recorder::Recorder;

    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    // Summed instead of noted, so that the heard text does not depend on how many moves a drag is
    // made of.
    void OnDrag(const PointerEvent& event) override { Moved += event.Movement; }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }

    Vec2 Moved{0};
};

struct HoverRecorder : Recorder, HoverListener {
    using Recorder::Recorder;

    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

class Pointer : public Testing::CanvasFixture {
protected:
    Pointer() {
        // The icon covers 210 to 240 and has no listener, so a press on it at (220, 220) must find
        // its way up to the button.
        AddPlate(Button, {10, 10}, {30, 30});
        Player::Step();
    }

    std::string TakeHeard() { return std::exchange(Heard, {}); }

    static constexpr Vec2 ON_ICON{220, 220};
    static constexpr Vec2 ON_BUTTON{280, 280};
    static constexpr Vec2 ON_PANEL{450, 450};
    static constexpr Vec2 OUTSIDE{800, 600};

    std::string Heard;
    Node& Panel = AddPlate(Top, {100, 100}, {400, 400});
    Node& Button = AddPlate(Panel, {100, 100}, {100, 100});
    ButtonRecorder& Clicks = Button.AddComponent<ButtonRecorder>(Heard, "button");
};

TEST_F(Pointer, AClickNeedsPressAndReleaseOnTheSameListener) {
    const Testing::OffscreenWindow window({1280, 720});
    FrameLoop::SetDrawing(false);
    // Press and release hit different nodes, the icon and the bare button, but both lead to the
    // same listener, so this is still a click.
    Player::Drag(ON_ICON, ON_BUTTON);
    EXPECT_EQ(TakeHeard(), "button.down button.up button.click ");
    Player::Drag(ON_BUTTON, ON_PANEL);
    EXPECT_EQ(TakeHeard(), "button.down button.up ");
    Player::Drag(ON_PANEL, ON_BUTTON);
    EXPECT_EQ(TakeHeard(), "");
}

TEST_F(Pointer, ADragOfAnotherNodeEndsThePressAndCostsTheClick) {
    const DragRecorder& drags = Panel.AddComponent<DragRecorder>(Heard, "panel");
    // A move of 4 along both axes is too short for a drag, so the click stays. The 60 below starts
    // one, and Moved still gets the whole way, including the part before the drag began.
    Player::Drag(ON_ICON, ON_ICON + 4.0F);
    EXPECT_EQ(TakeHeard(), "button.down button.up button.click ");
    Player::Drag(ON_ICON, ON_BUTTON);
    EXPECT_EQ(TakeHeard(), "button.down button.up panel.begin panel.end ");
    EXPECT_EQ(drags.Moved, ON_BUTTON - ON_ICON);
}

TEST_F(Pointer, HoverReachesEveryListenerAboveAndEndsWhenTheNodeHides) {
    Panel.AddComponent<HoverRecorder>(Heard, "panel");
    Button.AddComponent<HoverRecorder>(Heard, "button");
    Player::MoveTo(ON_ICON);
    Player::MoveTo(ON_BUTTON);
    EXPECT_EQ(TakeHeard(), "button.enter panel.enter ");
    Button.SetActive(false);
    // The pointer has not moved: the step itself must notice that the button is hidden. The panel
    // stays entered until the pointer leaves the window.
    Player::Step();
    EXPECT_EQ(TakeHeard(), "button.exit ");
    Player::Queue({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_LEAVE}});
    Player::Step();
    EXPECT_EQ(TakeHeard(), "panel.exit ");
}

TEST_F(Pointer, PassesThroughWhatIsSwitchedOffOrFadedOut) {
    Node& cover = AddPlate(Top, {0, 0}, {600, 600});
    Node& inner = AddPlate(cover, {0, 0}, {600, 600});
    auto& receiver = cover.AddComponent<InputReceiver>();
    auto& fader = cover.AddComponent<Fader>();
    const auto hit = [] {
        Player::Step();
        return Canvas::Current()->NodeAt(ON_BUTTON);
    };
    EXPECT_EQ(hit(), &inner);
    receiver.SetEnabled(false);
    EXPECT_EQ(hit(), &Button);
    receiver.SetEnabled(true);
    fader.SetAlpha(0);
    EXPECT_EQ(hit(), &Button);
    fader.SetAlpha(0.1F);
    // An alpha of 0.1 is enough to be hit. As the child no longer catches the pointer, its parent
    // behind it does.
    inner.GetComponent<Image>().SetCatchesPointer(false);
    EXPECT_EQ(hit(), &cover);
}

TEST_F(Pointer, AClickThatEndsItsWindowDoesNotFallThrough) {
    // The action destroys the panel together with the button and the recorder, so none of the
    // three may be used after the click. The pointer still counts as over the interface in that
    // frame, so whoever asks does not take the same click for one on the scene behind.
    Clicks.Action = [&] { Panel.DestroyNow(); };
    Player::Click(ON_BUTTON);
    EXPECT_TRUE(Canvas::IsPointerOverUI());
    Player::Step();
    EXPECT_FALSE(Canvas::IsPointerOverUI());
}

TEST_F(Pointer, EventsThatComeInOneFrameAreSeenOneAfterTheOther) {
    Player::Queue(Player::ButtonEvent(SDL_MOUSEBUTTONDOWN, OUTSIDE));
    // SDL counts y down from the top, so 719 in a window 720 high is 0 for the interface.
    Player::Queue({.motion = {.type = SDL_MOUSEMOTION, .x = 10, .y = 719}});
    Player::Queue(Player::ButtonEvent(SDL_MOUSEBUTTONUP, {10, 0}));
    // One step takes the press and leaves the move and the release in the queue. Taken all at
    // once, the press would lose its position, and a tap shorter than a frame could go unseen.
    Player::Step();
    EXPECT_TRUE(Input::WasPointerPressed());
    EXPECT_EQ(glm::floor(Input::PointerPosition()), OUTSIDE);
    Player::Step();
    EXPECT_TRUE(Input::IsPointerDown() && !Input::WasPointerPressed());
    EXPECT_EQ(glm::floor(Input::PointerPosition()), Vec2(10, 0));
    Player::Step();
    EXPECT_TRUE(Input::WasPointerReleased());
    EXPECT_FALSE(Input::HasQueuedEvents());
}

TEST_F(Pointer, TheFirstFingerIsThePointerAndItsMouseEchoIsIgnored) {
    SDL_Event echo = Player::ButtonEvent(SDL_MOUSEBUTTONDOWN, OUTSIDE);
    echo.button.which = SDL_TOUCH_MOUSEID;
    // SDL gives this id to mouse events that it makes from touches. If the echo counted, the press
    // would begin OUTSIDE, before the finger reaches the button.
    Player::Queue(echo);
    Player::Finger(SDL_FINGERDOWN, 7, ON_BUTTON);
    Player::Finger(SDL_FINGERDOWN, 8, OUTSIDE);
    ASSERT_EQ(Input::Touches().size(), 2U);
    EXPECT_EQ(Input::Touches()[0].Phase, ETouchPhase::Held);
    EXPECT_EQ(Input::Touches()[1].Phase, ETouchPhase::Began);
    EXPECT_TRUE(Canvas::IsTouchOverUI(7));
    EXPECT_FALSE(Canvas::IsTouchOverUI(8));

    Player::Finger(SDL_FINGERUP, 8, OUTSIDE);
    // The second finger came and went without a sound from the button, and without ending the
    // first finger's press.
    EXPECT_EQ(TakeHeard(), "button.down ");
    Player::Finger(SDL_FINGERUP, 7, ON_BUTTON);
    EXPECT_EQ(TakeHeard(), "button.up button.click ");
    Player::Step();
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_FALSE(Canvas::IsPointerOverUI());
}

TEST_F(Pointer, ASliderFollowsPressAndDragAndReportsOnlyThePlayersChanges) {
    auto& slider = AddBox(Top, {600, 100}, {240, 40}).AddComponent<Slider>();
    std::vector<float> reported;
    slider.OnValueChanged.Add([&](float value) { reported.push_back(value); });
    slider.SetValue(0.9F);
    Player::Step();
    // The expected 0.25 is 50 of 200: the 240 of the box less 20 at either end. The moves then
    // leave the slider, which keeps following: the first reports 1, the second changes nothing and
    // so reports nothing.
    Player::Press({670, 120});
    Player::MoveTo({1000, 400});
    Player::MoveTo({1100, 400});
    ASSERT_EQ(reported.size(), 2U);
    EXPECT_NEAR(reported[0], 0.25, 0.01);
    EXPECT_EQ(reported[1], 1);
}

class Typing : public Testing::CanvasFixture {
protected:
    Typing() {
        FrameLoop::SetDrawing(false);
        Player::Step();
        Player::Click(Name.GetNode());
    }

    Testing::OffscreenWindow Window{{1280, 720}};
    TextField& Name = AddBox(Top, {100, 400}, {300, 48}).AddComponent<TextField>();
    TextField& Letter = AddBox(Top, {100, 200}, {300, 150}).AddComponent<TextField>();
};

TEST_F(Typing, KeysEditWholeCharactersAtTheCaret) {
    Player::Type("ac胜利");
    Player::Key(SDLK_BACKSPACE);
    Player::Key(SDLK_LEFT);
    // The two steps to the left pass 胜 and c, so b lands right behind a.
    Player::Key(SDLK_LEFT);
    Player::Type("b");
    EXPECT_EQ(Name.String(), "abc胜");
    Player::Key(SDLK_HOME);
    // The caret is at the start, so this removes nothing, and Delete then takes the a. Right and
    // Delete at the end do nothing either.
    Player::Key(SDLK_BACKSPACE);
    Player::Key(SDLK_DELETE);
    Player::Key(SDLK_END);
    Player::Key(SDLK_RIGHT);
    Player::Key(SDLK_DELETE);
    Player::Type("!");
    EXPECT_EQ(Name.String(), "bc胜!");
    Player::Click({112, 424});
    Player::Type("<");
    EXPECT_EQ(Name.String(), "<bc胜!");
}

TEST_F(Typing, APasteLosesItsControlCharactersAndWhatExceedsTheLimit) {
    // Masked, so that the two units of the emoji count: the font draws none.
    Name.IsMasked = true;
    Name.MaxLength = 5;
    // Without the line break, abcd takes 4 units. The emoji would make it 6 where 5 are allowed,
    // and the e behind it is cut off too, although it would fit alone.
    SDL_SetClipboardText("ab\r\ncd😀e");
    Player::Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(Name.String(), "abcd");
    // What it replaces makes room.
    SDL_SetClipboardText("XYZ");
    Player::Key(SDLK_LEFT, KMOD_LSHIFT);
    Player::Key(SDLK_LEFT, KMOD_LSHIFT);
    Player::Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(Name.String(), "abXYZ");
}

TEST_F(Typing, WhatTheFontCannotDrawIsLeftOutAndTold) {
    int told = 0;
    Name.OnUndrawable.Add([&] { ++told; });
    Player::Type("a😀胜!");
    EXPECT_EQ(Name.String(), "a胜!");
    EXPECT_EQ(told, 1);
    Player::Key(SDLK_a, KMOD_LCTRL);
    Player::Type("😀");
    EXPECT_EQ(Name.String(), "a胜!") << "nothing taken, nothing lost";
    EXPECT_EQ(told, 2);
}

TEST_F(Typing, AnEmojiThatTheFontCannotDrawGoesWithItsJoinersAndSelectors) {
    // One character at a time, as a keyboard sends them.
    Player::Type("a👩\u200D🚀\uFE0Fb");
    EXPECT_EQ(Name.String(), "ab");
    // The joiner comes before the emoji, so it can be dropped only once the emoji is refused.
    Player::Type("c\u200D😀");
    EXPECT_EQ(Name.String(), "abc") << "the joiner that was to join it goes too";
    // Whole, as a paste brings them: a flag and its tags, a hand and its skin tone.
    SDL_SetClipboardText("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007Fd👍\U0001F3FD\uFE0F");
    Player::Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(Name.String(), "abcd");
    Player::Type("\u200Ce\u200Cf");
    EXPECT_EQ(Name.String(), "abcde\u200Cf") << "what was to join the hand went with it; between drawn ones it stays";
    SDL_SetClipboardText("g\u200D😀");
    Player::Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(Name.String(), "abcde\u200Cfg") << "a pasted joiner goes with what it was to join";
}

std::string Clipboard() {
    char* text = SDL_GetClipboardText();
    std::string copy = text;
    SDL_free(text);
    return copy;
}

struct Stroke {
    SDL_Keycode Key;
    uint16_t Modifiers = KMOD_NONE;
};

struct EditCase {
    std::vector<Stroke> Strokes;
    std::string Typed;
    std::string String;
    // The default means untouched, as the clipboard is set to this text before each case.
    std::string Clipboard = "clip";
};

TEST_F(Typing, TheDesktopsEditingKeysSelectCopyCutAndPaste) {
    constexpr uint16_t SHIFT = KMOD_LSHIFT;
    constexpr uint16_t CTRL = KMOD_LCTRL;
    const Stroke selectLeft{SDLK_LEFT, SHIFT};
    // Each one extends the selection from the caret, which starts at the end. In the fifth case
    // two of them select "ld", a plain left goes to the selection's start, and Delete takes the l,
    // which gives "hello word". In the sixth, three to the left and one back leave "ld" selected,
    // so "hello wor" remains.
    const std::vector<EditCase> cases{
        {{{SDLK_a, CTRL}}, "x", "x"},
        {{{SDLK_HOME, SHIFT}, {SDLK_BACKSPACE}}, "", ""},
        {{selectLeft, selectLeft, selectLeft, selectLeft, selectLeft, {SDLK_x, CTRL}}, "", "hello ", "world"},
        {{{SDLK_HOME}, {SDLK_RIGHT, SHIFT}, {SDLK_RIGHT, SHIFT}, {SDLK_c, CTRL}, {SDLK_END}, {SDLK_v, CTRL}},
         "",
         "hello worldhe",
         "he"},
        {{selectLeft, selectLeft, {SDLK_LEFT}, {SDLK_DELETE}}, "", "hello word"},
        {{selectLeft, selectLeft, selectLeft, {SDLK_RIGHT, SHIFT}, {SDLK_DELETE}}, "", "hello wor"},
        {{{SDLK_HOME},
          {SDLK_END, SHIFT},
          selectLeft,
          selectLeft,
          selectLeft,
          selectLeft,
          selectLeft,
          selectLeft,
          {SDLK_v, CTRL}},
         "",
         "clip world"},
        {{{SDLK_a, KMOD_LGUI}, {SDLK_c, KMOD_LGUI}}, "", "hello world", "hello world"},
    };
    for (size_t index = 0; index < cases.size(); ++index) {
        const EditCase& edit = cases[index];
        Name.SetString("hello world");
        SDL_SetClipboardText("clip");
        for (const Stroke& stroke : edit.Strokes) {
            Player::Key(stroke.Key, stroke.Modifiers);
        }
        Player::Type(edit.Typed);
        EXPECT_EQ(Name.String(), edit.String) << "case " << index;
        EXPECT_EQ(Clipboard(), edit.Clipboard) << "case " << index;
    }
}

TEST_F(Typing, AMaskedFieldTakesAPasteButGivesNothingOut) {
    Name.IsMasked = true;
    Player::Type("secret");
    SDL_SetClipboardText("clip");
    Player::Key(SDLK_a, KMOD_LCTRL);
    Player::Key(SDLK_c, KMOD_LCTRL);
    Player::Key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(Name.String(), "secret");
    // The refused copy and cut leave the selection alone, so the paste replaces the whole text.
    Player::Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(Name.String(), "clip");
    EXPECT_EQ(Clipboard(), "clip");
}

TEST_F(Typing, EnterSubmitsALineButBreaksALetter) {
    int submitted = 0;
    Name.OnSubmit.Add([&] { ++submitted; });
    Letter.IsMultiline = true;
    Player::Key(SDLK_RETURN);
    Player::Key(SDLK_TAB);
    Player::Type("one");
    Player::Key(SDLK_RETURN);
    Player::Type("two");
    // From behind "two" the caret goes up to the end of "one", so the mark lands before the line
    // break.
    Player::Key(SDLK_UP);
    Player::Type("!");
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(Name.String(), "");
    EXPECT_EQ(Letter.String(), "one!\ntwo");
}

TEST_F(Typing, NoKeyReachesAFieldThatIsCoveredOrLeft) {
    Node& cover = AddPlate(Top, {0, 0}, {1280, 720});
    Player::Step();
    Player::Type("covered");
    // The cover kept the keys out but did not take the focus, so the next letter arrives without
    // another click. The click at (900, 600) hits no field and ends the focus.
    cover.DestroyNow();
    Player::Type("a");
    Player::Click({900, 600});
    Player::Type("left");
    EXPECT_EQ(Name.String(), "a");
    EXPECT_FALSE(Name.HasFocus());
}

} // namespace
} // namespace Platform
