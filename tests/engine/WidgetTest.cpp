/*
 * Tests the widgets: buttons, toggles, pressables, draggables, drop areas and images. Each test
 * puts widgets on the fixture's canvas, then either calls a click handler directly after a chosen
 * time or sends simulated pointer input through the canvas. Handlers append to the string Heard,
 * so one comparison checks which of them ran and in what order. Clickables share a static debounce
 * that also runs from the start of the game, which is why many tests let 0.3 seconds pass before a
 * click that has to count.
 */
#include <SDL_hints.h>

#include "engine/EngineQuarnUtility.h"
#include "engine/EngineTypes.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "engine/audio/AudioInitializer.h"
#include "engine/ui/FUIAtlasImage.h"
#include "engine/ui/FUIButton.h"
#include "engine/ui/FUIDraggable.h"
#include "engine/ui/FUIEnterable.h"
#include "engine/ui/FUIPressable.h"
#include "engine/ui/FUIRawImage.h"
#include "engine/ui/FUIToggle.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Delay.h"
#include "platform/system/Application.h"
#include "platform/system/Preferences.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/HeadUpBars.h"
#include "tests/support/TempDirectory.h"

namespace Quarn {
namespace {

using namespace Platform;
using EState = FUIButton::EState;
using Testing::Player;

constexpr Color GOLD{1, 0.8F, 0};

class Widgets : public Testing::CanvasFixture {
protected:
    Widgets() { RegisterEngineTypes(); }

    ~Widgets() override {
        // The debounce, the click sound and the loader's tables are static and would carry over
        // into the next test.
        FUIClickable::Reset();
        AssetLoader::Reset();
    }

    /// Each beside the last.
    template <class T>
    T& Add() {
        // Plates are 100 wide and 150 apart, so a gap of 50 keeps a click on one from reaching the
        // next.
        return AddPlate(Top, Vec2(100 + 150 * Top.ChildCount(), 100), {100, 50}, GOLD).AddComponent<T>();
    }

    FUIButton& AddButton(const std::string& name) {
        auto& button = Add<FUIButton>();
        button.AddClickHandleVoid([this, name] { Heard += name; });
        return button;
    }

    // Calls the click handler without any pointer, so only the debounce and the widget's state
    // decide whether the click is accepted.
    static void ClickAfter(float seconds, FUIClickable& clickable) {
        FrameLoop::Step(seconds);
        clickable.OnPointerClick({});
    }

    // Empties the record as well, so that each check sees only what came after the last one.
    std::string TakeHeard() { return std::exchange(Heard, {}); }

    std::string Heard;
};

TEST_F(Widgets, AllClickablesShareOneDebounceThatDroppedClicksDoNotRenew) {
    FUIButton& a = AddButton("a");
    FUIButton& b = AddButton("b");
    FUIButton& disabled = AddButton("x");
    disabled.SetState(EState::Disabled);

    ClickAfter(0.15F, a);
    EXPECT_EQ(TakeHeard(), "") << "the game's start counts as a click";
    // At 0.30 this click is accepted. The one on b at 0.50 comes 0.2 later and is dropped,
    // although it goes to another button.
    ClickAfter(0.15F, a);
    ClickAfter(0.2F, b);
    EXPECT_EQ(TakeHeard(), "a");
    // At 0.51, 0.21 after the accepted click, b is heard. Had the dropped click at 0.50 restarted
    // the debounce, only 0.01 would have passed.
    ClickAfter(0.01F, b);
    ClickAfter(0.3F, disabled);
    // This comes 0.1 after the click on the disabled button but 0.4 after b, and it is heard
    // because a disabled button does not restart the debounce either.
    ClickAfter(0.1F, a);
    EXPECT_EQ(TakeHeard(), "ba");
}

TEST_F(Widgets, TheBattlefieldCanTellWhenMouseOrFingerIsOverAWidget) {
    Node& widget = Add<FUIButton>().GetNode();
    Player::Step();
    Player::MoveTo(Player::CenterOf(widget));
    EXPECT_TRUE(EngineQuarnUtility::IsPointerOverUIObject());
    Player::MoveTo({1, 1});
    EXPECT_FALSE(EngineQuarnUtility::IsPointerOverUIObject());
    // With the button held, the finger does not become the pointer.
    Player::Press({1, 1});
    Player::Finger(SDL_FINGERDOWN, 1, Player::CenterOf(widget));
    EXPECT_TRUE(EngineQuarnUtility::IsPointerOverUIObject());
    // The touch counts only until the next step. The finger is still down, but the answer follows
    // the mouse at {1, 1} again.
    Player::Step();
    EXPECT_FALSE(EngineQuarnUtility::IsPointerOverUIObject());
}

TEST_F(Widgets, OnlyWhatIsAcceptedMakesTheClickSound) {
    const Testing::TempDirectory data;
    Application::SetDataDirectory(data.Path());
    // The dummy driver needs no sound device. The override priority puts it above an environment
    // variable, and it must be set before the mixer opens.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(Mixer::Open());
    auto audio = std::make_unique<AudioInitializer>();
    audio->TemplateSources.emplace_back().Source = &Scene::Root().AddChild("Sound").AddComponent<AudioSource>();
    Top.AddComponent(std::move(audio));
    // A minute long, so that whatever has been started is still sounding when it is counted.
    FUIClickable::Sound = std::make_shared<AudioClip>(std::vector<int16_t>(size_t{120} * AudioClip::SAMPLE_RATE));
    FUIClickable::Sound->SetName("click@Sound");
    // Counts the sounds one click has added. This works only because no earlier sound ends in
    // between.
    const auto soundsOf = [](const Component& widget) {
        const int before = Mixer::SoundingCount();
        Player::Click(widget.GetNode());
        return Mixer::SoundingCount() - before;
    };

    Top.AddComponent<FUIToggleRoot>();
    auto& button = Add<FUIButton>();
    const auto& toggle = Add<FUIToggle>();
    const auto& pressable = Add<FUIPressable>();
    Player::Wait(0.3F);
    // A braced list is evaluated from left to right, so the clicks happen in the order written.
    // The second on the button falls within the debounce, and the second on the toggle finds it
    // already selected.
    EXPECT_EQ(
        (std::vector{soundsOf(button), soundsOf(button), soundsOf(toggle), soundsOf(toggle), soundsOf(pressable)}),
        (std::vector{1, 0, 1, 0, 1}));
    button.IsDisableClickSound = true;
    // With the debounce over, the click itself is accepted, so the silence is due to the flag
    // alone.
    Player::Wait(0.3F);
    EXPECT_EQ(soundsOf(button), 0);

    Mixer::Close();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    Preferences::Reset();
    // The data directory is given up here, before the temporary folder is destroyed at the end of
    // the test.
    Application::Reset();
}

TEST_F(Widgets, HandlesRunInOrderAndSettingOneReplacesThem) {
    FUIButton& button = AddButton("a");
    button.AddClickHandle([&](FUIClickable& clicked) { Heard += &clicked == &button ? "b" : "?"; });
    // Setting or adding a null handler is ignored: it neither clears the list nor leaves an empty
    // entry to be called.
    button.SetClickHandle(nullptr);
    button.AddClickHandleVoid(nullptr);
    ClickAfter(0.3F, button);
    // A real handler replaces both earlier ones, so the second click adds only "c" to "ab".
    button.SetClickHandle([&](FUIClickable&) { Heard += "c"; });
    ClickAfter(0.3F, button);
    EXPECT_EQ(Heard, "abc");
}

// Counts starts and finishes separately, so a routine that was dropped at its await shows as the
// difference.
struct Owner : Component {
    Task<> Count() {
        ++Started;
        co_await Delay::NextFrame();
        ++Finished;
    }

    int Started = 0;
    int Finished = 0;
};

TEST_F(Widgets, ARoutineOutlivesItsHandleButNotItsOwner) {
    auto& button = Add<FUIButton>();
    auto& owner = Top.AddComponent<Owner>();
    button.AddClickHandleAsync(&owner, &Owner::Count);
    // A lambda's captures live in the lambda and not in the coroutine's frame, so the lambda has
    // to stay alive while its routine waits. Forty characters are too long for a string's inline
    // buffer, so the text is on the heap and would be freed with the lambda.
    button.AddClickHandleAsync([this, text = std::string(40, 'x')]() -> Task<> {
        co_await Delay::NextFrame();
        Heard = text;
    });
    ClickAfter(0.3F, button);
    Player::Step();
    ClickAfter(0.3F, button);
    // The first round has finished after a step; the second is now waiting for the next frame.
    // This is read before the owner is destroyed.
    EXPECT_EQ(std::pair(owner.Started, owner.Finished), std::pair(2, 1));

    Heard.clear();
    owner.DestroyNow();
    // Removes the handlers while the second round is still waiting.
    button.OnClickHandles.RemoveListeners();
    Player::Step();
    // The lambda's routine still ran to its end with its text intact, although its handler had
    // been removed.
    EXPECT_EQ(Heard.size(), 40U);
}

TEST_F(Widgets, AButtonShowsHoverPressAndDisabling) {
    FUIButton& button = AddButton("a");
    Node& node = button.GetNode();
    Text& label = node.AddChild("label").AddComponent<Text>();
    const Image& image = *button.Image();
    // Measured on the screen, so that it includes the button's scaling; at rest it is 100.
    const auto width = [&] { return Rect::Of(node).ScreenBox().Size().x; };
    Player::Step();
    const Vec2 center = Player::CenterOf(node);

    Player::MoveTo(center);
    Player::Wait(0.3F);
    EXPECT_GT(image.Highlight, 0);
    EXPECT_GT(width(), 103);
    Player::Press(center);
    Player::Wait(0.3F);
    EXPECT_EQ(image.Color(), button.ColorStyles.Pressed);
    EXPECT_EQ(label.Color(), button.ColorLabelStyles.Pressed);
    EXPECT_LT(width(), 97);
    // Pressed, the button is less than 97 wide and reaches under 48.5 from its center, so 49 lies
    // outside it but within its normal half of 50. The release still counts as a click.
    Player::Release(center + Vec2(49, 0));
    EXPECT_EQ(image.Color(), GOLD);
    EXPECT_EQ(TakeHeard(), "a");

    button.SetState(EState::Disabled);
    // Waits out the debounce, so that the click that follows can only be refused because the
    // button is disabled.
    Player::Wait(0.3F);
    Player::Click(center);
    EXPECT_EQ(image.Color(), (Color{0.5F, 0.5F, 0.5F}));
    EXPECT_EQ(label.Color(), (Color{0.3F, 0.3F, 0.3F}));
    EXPECT_EQ(width(), 100);
    EXPECT_EQ(TakeHeard(), "");
}

TEST_F(Widgets, AButtonThatIsDisabledBeforeItFirstShowsKeepsItsNormalLook) {
    Node& node = AddPlate(Top, {0, 0}, {100, 50}, GOLD);
    // Keeps the button from starting up until its state has been set.
    node.SetActive(false);
    auto& button = node.AddComponent<FUIButton>();
    button.SpriteStyles.Disabled = Testing::PlateAtlas()->Find("plate");
    button.SetState(EState::Disabled);
    node.SetActive(true);
    EXPECT_EQ(button.Image()->Sprite(), button.SpriteStyles.Disabled);
    button.SetState(EState::Normal);
    // The button must have noted the plate's own color before it put on the disabled look, or
    // there would be no gold to return to.
    EXPECT_EQ(button.Image()->Color(), GOLD);
}

TEST_F(Widgets, TogglesStartFromThePresetAndDeselectBeforeTheySelect) {
    auto& group = Top.AddComponent<FUIToggleRoot>();
    const auto note = [this](std::string sign) {
        // The sign is copied into the handler, which outlives the call to note.
        return [this, sign](FUIToggle& t) { Heard += sign + t.Name() + " "; };
    };
    const auto addToggle = [&](const std::string& name) -> FUIToggle& {
        auto& toggle = Add<FUIToggle>();
        toggle.GetNode().SetName(name);
        Text* const label = &toggle.GetNode().AddChild("label").AddComponent<Text>();
        toggle.SelectStyle = {.Element = &toggle.GetNode().AddChild("mark"), .Label = label, .FontSize = 30};
        toggle.DeselectStyle = {.Label = label, .FontSize = 18, .FontColor = GOLD};
        toggle.OnSelectEvent.Add(note("+"));
        toggle.OnDeselectEvent.Add(note("-"));
        return toggle;
    };
    FUIToggle& a = addToggle("a");
    FUIToggle& b = addToggle("b");
    // Set before the first step, so the group finds its preset when it starts.
    group.Selected = &a;
    group.OnSelectEvent.Add(note("group+"));
    group.OnDeselectEvent.Add(note("group-"));

    Player::Step();
    // The preset raises the same events as a click, the toggle's before the group's. The other
    // toggle takes on its deselected style without an event.
    EXPECT_EQ(TakeHeard(), "+a group+a ");
    EXPECT_EQ(b.SelectStyle.Label->FontSize(), 18);
    EXPECT_FALSE(b.SelectStyle.Element->IsActive());

    // A click on the toggle that is already selected does nothing; only the one on b is heard
    // below.
    Player::Click(a.GetNode());
    Player::Click(b.GetNode());
    EXPECT_EQ(TakeHeard(), "-a group-a +b group+b ");
    EXPECT_TRUE(b.SelectStyle.Element->IsActive() && !a.SelectStyle.Element->IsActive());
    // The size moves from 18 towards 30 over time, so right after the click it is still below 29.
    EXPECT_LT(b.SelectStyle.Label->FontSize(), 29);
    Player::Wait(0.3F);
    EXPECT_FLOAT_EQ(b.SelectStyle.Label->FontSize(), 30);
    EXPECT_FLOAT_EQ(a.SelectStyle.Label->Color().G, GOLD.G);

    // Deselecting a toggle that is not selected is silent, and so is destroying the selected one,
    // which leaves the group with no selection.
    a.SetIsSelected(false);
    b.DestroyNow();
    EXPECT_FALSE(group.Selected);
    EXPECT_EQ(TakeHeard(), "");
}

TEST_F(Widgets, ADropIsNoClickAndTheDropAreaHearsOfTheDrag) {
    FUIButton& button = AddButton("click ");
    auto& draggable = button.GetNode().AddComponent<FUIDraggable>();
    draggable.ClickEvent = &button;
    draggable.OnBeginDragEvent = [&](FUIDraggable&) { Heard += "begin "; };
    draggable.OnEndDragEvent = [&](FUIDraggable&) { Heard += "end "; };
    auto& area = Add<FUIEnterable>();
    area.Listen([&](FUIEnterable&) { Heard += "enter "; }, nullptr);
    Player::Wait(0.3F);
    const Vec2 center = Player::CenterOf(button.GetNode());

    // The drag ends 20 from the center, still on the button, yet its release is no click.
    Player::Drag(center, center + Vec2(20, 0));
    EXPECT_EQ(TakeHeard(), "begin end ");
    EXPECT_EQ(button.State(), EState::Normal);
    // The area hears of the drag before the drag ends, so "enter" stands between "begin" and
    // "end".
    Player::Drag(center, Player::CenterOf(area.GetNode()));
    Player::Click(center);
    EXPECT_EQ(TakeHeard(), "begin enter end click ");
}

TEST_F(Widgets, APressableReportsDownAsFalseAndUpAsTrue) {
    auto& pressable = Add<FUIPressable>();
    pressable.OnPressable = [&](FUIPressable&, bool isUp) { Heard += isUp ? "up " : "down "; };
    // This routine never waits, so its whole body runs during the call and its entry follows that
    // of the plain handler directly.
    pressable.OnPressableAsync = [&](FUIPressable&, bool isUp) -> Task<> {
        Heard += isUp ? "UP " : "DOWN ";
        co_return;
    };
    Player::Step();
    Player::Click(pressable.GetNode());
    EXPECT_EQ(Heard, "down DOWN up UP ");
}

TEST_F(Widgets, AnAtlasImageKeepsItsSpriteWhenANameIsMissing) {
    auto& image = AddBox(Top, {0, 0}, {99, 99}).AddComponent<FUIAtlasImage>();
    image.IsAutoNativeSize = true;
    // There is no atlas yet, so this only logs the first of the two warnings.
    image.SetSpriteFromName("plate");
    image.Atlas = Testing::PlateAtlas();
    image.Atlas->SetName("icons");
    image.SetSpriteFromName("plate");
    image.SetSpriteFromName("no such");
    EXPECT_EQ(image.Sprite(), image.Atlas->Find("plate"));
    // The sprite's native size of 16 has replaced the 99 of the box.
    EXPECT_EQ(image.GetRect().ActualSize(), Vec2(16));

    // An empty name takes the sprite away: nothing is drawn and no third warning is logged.
    image.SetSpriteFromName("");
    Player::Step();
    EXPECT_TRUE(Canvas::Current()->BuildDrawList().Batches().empty());
    EXPECT_EQ(Log.Lines(FDebug::ELevel::Warn),
              (std::vector<std::string>{"not found atlas", "atlas[icons] not found sprite name no such"}));
}

TEST_F(Widgets, ARawImageShowsTheLastPathAskedForAndKeepsItWhenALoadFails) {
    AssetLoader::Info() = AssetLoaderInfo({1, 0, 0}, 0);
    // Names are registered in lower case, and the request for "First" below still finds its entry.
    AssetLoader::Info().AssetMetas->Add("first", {});
    AssetLoader::Info().AssetMetas->Add("second", {});
    AssetLoading::LoadAssetCallback = [](const AssetLoaderPath& path) -> AssetLoading::Started {
        const auto texture = std::make_shared<Texture>(Bitmap(1, 1));
        texture->SetName(path.Value);
        return texture;
    };
    const auto finishLoads = [] {
        for (int frame = 0; frame < 3; ++frame) {
            AssetLoader::Update();
        }
    };
    auto& image = Top.AddChild("picture").AddComponent<FUIRawImage>();
    image.Load("First");
    image.Load("second");
    image.Load("second");
    // The image has given up waiting for the first texture, and asking twice for the second leaves
    // a single waiter, so a late load cannot overwrite a newer one.
    EXPECT_TRUE(AssetLoader::AssetLoadings()["first"]->CompleteDatas.empty());
    EXPECT_EQ(AssetLoader::AssetLoadings()["second"]->CompleteDatas.size(), 1U);
    finishLoads();
    // This name is not registered, so the load fails and the image keeps the second texture.
    image.Load("missing");
    finishLoads();
    EXPECT_EQ(image.Texture()->Name(), "second");
    EXPECT_TRUE(Log.Contains("missing", FDebug::ELevel::Error));
    Log.Clear();
}

} // namespace
} // namespace Quarn
