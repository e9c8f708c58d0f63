/*
 * Runs the game and a local server inside the test, steps both by hand and plays through pointer
 * and key events. Waiting rests on WaitUntil, which repeats Step until a condition holds; a step
 * advances the server, then the game, and notes missing texts. Clicks on elements and texts go
 * through ClickFirstReachable, which looks for a point where the target can be hit, settles and
 * aims again. Logged errors and missing texts are gathered along the way and reported by the
 * destructor, once server and game have stopped.
 */
#include "tests/e2e/GameFixture.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "app/GameApp.h"
#include "base/text/Utf8.h"
#include "client/login/LoginService.h"
#include "client/login/LoginUtility.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/assets/AssetLoader.h"
#include "engine/ui/InputBlocker.h"
#include "platform/scene/Time.h"
#include "platform/system/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/elements/Text.h"
#include "platform/ui/elements/TextField.h"
#include "platform/ui/pointer/PointerListeners.h"
#include "platform/ui/text/RichText.h"
#include "serialization/net/SynchronizationContext.h"
#include "server/LocalServer.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/Player.h"

namespace Testing {
namespace {

using namespace Game;
using Platform::Canvas;
using Platform::EFramePhase;
using Platform::FrameLoop;
using Platform::Vec2;

constexpr float MICROSECONDS_PER_SECOND = 1e6F;
/// Longer than the opening animations, and than the pause that clickables want between two clicks.
constexpr float SETTLE_SECONDS = 0.3F;
/// A wait is given up when it has had both, so that neither a busy machine nor a fast one fails a test.
constexpr auto PATIENCE = std::chrono::seconds(20);
constexpr int PATIENCE_FRAMES = 3600;
/// A test that has failed already need not be patient.
constexpr int FRAMES_AFTER_FAILURE = 300;

// Settle counts calm frames by this; a raised input blocker or a single loading asset starts its
// count again.
bool IsBusy() {
    return InputBlocker::IsActive() || Quarn::AssetLoader::AssetLoadings().Count() > 0;
}

std::vector<Text*> ShownTexts() {
    std::vector<Text*> texts;
    // Steps and error messages come here too, possibly while no canvas exists; that counts as a
    // screen without texts.
    if (Canvas::Current() == nullptr) {
        return texts;
    }
    for (const Weak<Rect>& rect : Canvas::Current()->ShownRects()) {
        if (auto* const text = rect ? rect->GetNode().FindComponent<Text>() : nullptr) {
            texts.push_back(text);
        }
    }
    return texts;
}

/// The characters that the text draws, without the tags that it reads.
std::string Drawn(const Text& text) {
    const float size = text.FontSize();
    std::u32string codes;
    // HasTags picks the parser, because a text that does not read tags draws them as ordinary
    // characters.
    for (const auto& character :
         text.HasTags ? Platform::ParseRichText(text.String(), size) : Platform::ParsePlainText(text.String(), size)) {
        codes += character.Code;
    }
    return Quarn::Utf8::FromUtf32(codes);
}

// Searches the raw string, tags included, so a phrase with a tag in its middle is not found.
std::vector<Node*> NodesWithText(const std::string& part) {
    std::vector<Node*> nodes;
    for (const Text* text : ShownTexts()) {
        if (text->String().find(part) != std::string::npos) {
            nodes.push_back(&text->GetNode());
        }
    }
    return nodes;
}

// Walks the tree depth first. With "shop/price" a node named "shop" is entered with "price" alone,
// any other node with the whole path, so levels in between may be left out. Below a node that
// matches the last name the search does not go on.
void CollectShown(const Node& parent, std::string_view path, std::vector<Node*>& found) {
    const size_t slash = path.find('/');
    for (const auto& child : parent.Children()) {
        const Rect* const rect = child->FindComponent<Rect>();
        // Skips the whole subtree: whatever lies below a hidden node, or below one without a Rect,
        // is not found either.
        if (!child->IsActive() || rect == nullptr || !rect->IsShown()) {
            continue;
        }
        // Without a slash the position is npos, and substr then gives the whole path as the name.
        if (child->Name() != path.substr(0, slash)) {
            CollectShown(*child, path, found);
        } else if (slash == std::string_view::npos) {
            found.push_back(child.get());
        } else {
            CollectShown(*child, path.substr(slash + 1), found);
        }
    }
}

bool Reaches(Vec2 point, const Node& target) {
    const Node* const hit = Canvas::Current()->NodeAt(point);
    if (hit == nullptr) {
        return false;
    }
    // A hit beside the target also counts if both answer to the same click listener, as when an
    // icon covers the label of one button. The null check keeps two nodes without any listener
    // from passing as the same.
    const auto* const listener = hit->FindComponentUpward<Platform::ClickListener>();
    return hit->IsWithin(target) ||
           (listener != nullptr && listener == target.FindComponentUpward<Platform::ClickListener>());
}

/// The middle of the node, or else a corner of it that nothing covers.
std::optional<Vec2> FindReachablePoint(Node& node) {
    // A share of the size, measured from the middle: in a box of 100 by 40 the corner points lie
    // 45 and 18 away from it, just inside the edges.
    constexpr float CORNER = 0.45F;
    const Platform::Box box = Rect::Of(node).ScreenBox();
    for (const Vec2 share : {Vec2(0), Vec2(-CORNER), Vec2(CORNER), Vec2(-CORNER, CORNER), Vec2(CORNER, -CORNER)}) {
        if (const Vec2 point = box.Center() + share * box.Size(); Reaches(point, node)) {
            return point;
        }
    }
    return std::nullopt;
}

} // namespace

GameFixture::GameFixture() {
    // Has to be set before StartServer, which reads the port from it. Port 0 asks for any free
    // one.
    Options = {.ShippedDirectory = BUILD_DIRECTORY, .DataDirectory = Folder.PathOf("player"), .ServerPort = 0};
    StartServer();
}

GameFixture::~GameFixture() {
    // Both are stopped before the errors are read, so that what they log while closing counts too.
    StopServer();
    StopGame();
    for (const std::string& error : UnexpectedErrors()) {
        ADD_FAILURE() << "logged: " << error;
    }
    for (const std::string& text : mMissingTexts) {
        ADD_FAILURE() << "shown: " << text;
    }
}

void GameFixture::Launch() {
    // The old game has to be gone first: assigning to mGame alone would build the new one while
    // the old one still lived.
    StopGame();
    Platform::Log::SetConsoleEnabled(false);
    mGame = std::make_unique<GameApp>(Options);
    FrameLoop::SetDrawing(false);
}

void GameFixture::StartGame() {
    Launch();
    const Module& login = AllModuleDefines::Login();
    // The window can be open before its asset has loaded, and UI() is used only once IsOpen holds.
    WaitUntil([&] { return login.IsOpen() && login.UI()->Asset; }, "the login window");
}

void GameFixture::StopGame() {
    mGame.reset();
}

void GameFixture::StartServer() {
    // The accounts lie in a file in the test's folder, so a restarted server finds them again. The
    // low scrypt cost keeps password hashing quick.
    mServer = std::make_unique<LocalServer>(ServerSettings{.Database = Folder.PathOf("accounts.db"),
                                                           .Port = *Options.ServerPort,
                                                           .BattlePort = mBattlePort,
                                                           .ScryptCost = 1,
                                                           .IsSdkLoginAllowed = true});
    // The first start passes 0 and learns the port that was chosen; a later start passes that
    // number, so a running game finds the server at the same place.
    Options.ServerPort = mServer->Port();
    mBattlePort = mServer->BattlePort();
}

void GameFixture::StopServer() {
    mServer.reset();
}

void GameFixture::LogIn(const std::string& name, const std::string& password) {
    TypeInto("yong hu ming", name);
    TypeInto("mi ma", password);
    Click("deng lu");
}

void GameFixture::StartAsNewPlayer(const std::string& name) {
    StartGame();
    LogIn(name);
    WaitFor("zhu ce");
}

void GameFixture::StartAtHome(const std::string& name) {
    StartGame();
    // Behind the window's back, so that its own login is the account's second.
    LoginService::Get().Tasks().Start(LoginUtility::Login(UserProto::Login{.Username = name, .Password = PASSWORD},
                                                          [](LoginUtility::EState, const std::string&) {}));
    // The window may log in only after this, or its login could be the one that creates the
    // account and would lead to registration instead of home.
    WaitUntil([] { return LoginService::PlayerData() != nullptr; }, "the account");
    LogIn(name);
    WaitUntil([] { return AllModuleDefines::Home().IsOpen(); }, "the home window");
    Settle();
}

void GameFixture::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        StepFor(Player::FRAME_SECONDS);
    }
    // Once per call, after the last frame, however many frames were asked for.
    CheckTexts();
}

void GameFixture::StepFor(float seconds) {
    // Server time is kept in whole microseconds, so 0.5 seconds adds 500000. It runs on while the
    // server is stopped, and a restarted one continues from the later time.
    mServerTime += std::chrono::microseconds(std::llround(seconds * MICROSECONDS_PER_SECOND));
    if (mServer) {
        mServer->Update(mServerTime);
    }
    FrameLoop::Step(seconds);
}

void GameFixture::Wait(float seconds) {
    // Rounds to whole frames: at 60 frames a second 0.5 would give 30. Less than half a frame runs
    // none.
    Step(static_cast<int>(std::lround(seconds / Player::FRAME_SECONDS)));
}

// Tests the condition once before each frame, so one that already holds costs no time. Conditions
// with side effects, as in Settle, rely on that single call per frame.
void GameFixture::WaitUntil(const std::function<bool()>& condition, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    for (int frames = 0; !condition(); ++frames) {
        const bool isOverdue = frames > PATIENCE_FRAMES && std::chrono::steady_clock::now() > deadline;
        if (isOverdue || (frames > FRAMES_AFTER_FAILURE && !UnexpectedErrors().empty())) {
            throw std::runtime_error("waited in vain for " + what + DescribeScreen());
        }
        // Game time should not race ahead while bytes are under way.
        if (InputBlocker::IsActive()) {
            Quarn::SynchronizationContext::Current()->WaitForWork(2);
        }
        Step();
    }
}

void GameFixture::HurryUntil(const std::function<bool()>& condition, const std::string& what) {
    WaitUntil(
        [&] {
            // Each round takes one long frame here and, if that was not enough, an ordinary one in
            // WaitUntil. The first test avoids a long frame when there is nothing to wait for.
            if (!condition()) {
                StepFor(Platform::Time::MAX_DELTA);
            }
            return condition();
        },
        what);
}

void GameFixture::Settle() {
    int calmFrames = 0;
    WaitUntil(
        [&] {
            // The calm has to be unbroken: a loading that begins after ten calm frames sends the
            // count back to 0.
            calmFrames = IsBusy() ? 0 : calmFrames + 1;
            return static_cast<float>(calmFrames) * Player::FRAME_SECONDS > SETTLE_SECONDS;
        },
        "the end of all waiting");
}

Node& GameFixture::WaitFor(const std::string& element) {
    WaitUntil([&] { return IsShown(element); }, "the element '" + element + "'");
    // No frame runs between the wait and this search, so there is at least one match. Of several,
    // the first in drawing order is taken.
    return *FindAll(element).front();
}

void GameFixture::WaitForText(const std::string& text) {
    WaitUntil([&] { return ShowsText(text); }, "the text '" + text + "'");
}

std::vector<Node*> GameFixture::FindAll(const std::string& element) {
    std::vector<Node*> found;
    // Needs a running game with a canvas. The canvas node's own name is not compared, as the
    // search begins with its children.
    CollectShown(Canvas::Current()->GetNode(), element, found);
    return found;
}

bool GameFixture::ShowsText(const std::string& text) {
    return !NodesWithText(text).empty();
}

std::string GameFixture::TextOf(const std::string& element) {
    return JoinTexts(element, &Text::String);
}

std::string GameFixture::DrawnTextOf(const std::string& element) {
    return JoinTexts(element, &Drawn);
}

std::string GameFixture::JoinTexts(const std::string& element, const std::function<std::string(const Text&)>& read) {
    // May run frames until the element appears, so reading a text can move the game on. Only the
    // first match is read: "Gold" and "12" below it give "Gold|12".
    const Node& node = WaitFor(element);
    std::string joined;
    for (const Text* text : ShownTexts()) {
        if (text->GetNode().IsWithin(node)) {
            joined += (joined.empty() ? "" : "|") + read(*text);
        }
    }
    return joined;
}

Vec2 GameFixture::CenterOf(Node& node) {
    return Player::CenterOf(node);
}

void GameFixture::Screenshot(const std::string& name) {
    if (!mWindow) {
        mWindow = std::make_unique<OffscreenWindow>(Platform::Screen::Size());
    }
    // The hook takes no arguments, so Capture reads the name from here while the one drawn frame
    // runs.
    mScreenshotName = name;
    FrameLoop::AddHook(EFramePhase::DrawUI, {this, &GameFixture::Capture});
    FrameLoop::SetDrawing(true);
    Step();
    FrameLoop::SetDrawing(false);
    FrameLoop::RemoveHook(EFramePhase::DrawUI, {this, &GameFixture::Capture});
}

void GameFixture::UseScreenSize(glm::ivec2 size) {
    // Closes the old window before the new one is made; assignment alone would have both open for
    // a moment.
    mWindow.reset();
    mWindow = std::make_unique<OffscreenWindow>(size);
}

void GameFixture::Click(const std::string& element) {
    ClickFirstReachable([&] { return FindAll(element); }, "the element '" + element + "'");
}

void GameFixture::Click(Node& node) {
    // Held weakly, as frames run between aiming and clicking, in which the game may destroy the
    // node.
    const Weak<Node> target = &node;
    ClickFirstReachable([&] { return std::vector{&*target}; }, node.Path());
}

void GameFixture::ClickText(const std::string& text) {
    ClickFirstReachable([&] { return NodesWithText(text); }, "the text '" + text + "'");
}

// Takes the point as it is, without asking what lies there, and settles only afterwards.
void GameFixture::ClickAt(Vec2 point) {
    Player::Click(point);
    Settle();
}

void GameFixture::Drag(Vec2 from, Vec2 to) {
    Player::Drag(from, to);
    Settle();
}

void GameFixture::TypeInto(const std::string& element, const std::string& text) {
    Click(element);
    const auto& field = WaitFor(element).GetComponent<TextField>();
    // A failed assertion leaves only this method; the test itself runs on, marked as failed.
    ASSERT_TRUE(field.HasFocus()) << element;
    // Backspace deletes to the left, so the cursor has to stand behind the last character.
    Player::Key(SDLK_END);
    // Counts bytes, which are never fewer than the characters: "é" takes two in UTF-8, so its
    // field gets one key press to spare.
    for (size_t left = field.String().size(); left > 0; --left) {
        Player::Key(SDLK_BACKSPACE);
    }
    Player::Type(text);
}

void GameFixture::ClickFirstReachable(const std::function<std::vector<Node*>()>& findTargets, const std::string& what) {
    std::optional<Vec2> point;
    // Looks the targets up anew on each try, since frames in between may replace them, and leaves
    // the first reachable point in `point`.
    const auto aim = [&] {
        return std::ranges::any_of(findTargets(),
                                   [&](Node* node) { return (point = FindReachablePoint(*node)).has_value(); });
    };
    // Twice, since a target that has only just appeared is still moving.
    WaitUntil(aim, "a way to click " + what);
    Settle();
    WaitUntil(aim, "a way to click " + what);
    // The point is from the second aim, with no frame run since.
    ClickAt(*point);
}

std::vector<std::string> GameFixture::UnexpectedErrors() const {
    std::vector<std::string> errors = Log.Errors();
    for (const std::string& allowed : mAllowedErrors) {
        // Filters on reading, so an error may also be allowed after it was logged, as long as that
        // happens before the next wait or the end of the test.
        std::erase_if(errors, [&](const std::string& error) { return error.find(allowed) != std::string::npos; });
    }
    return errors;
}

void GameFixture::CheckTexts() {
    for (const Node* node : NodesWithText("not found[")) {
        const std::string& text = node->GetComponent<Text>().String();
        // A text stays on the screen for many frames but is to be reported once.
        if (std::ranges::find(mMissingTexts, text) == mMissingTexts.end()) {
            mMissingTexts.push_back(text);
        }
    }
}

void GameFixture::Capture() {
    OffscreenWindow::Capture(mScreenshotName);
}

std::string GameFixture::DescribeScreen() const {
    std::string description = "; the screen shows:";
    for (const Text* text : ShownTexts()) {
        description += " '" + text->String() + "'";
    }
    return description;
}

} // namespace Testing
