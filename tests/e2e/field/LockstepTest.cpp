/*
 * Checks that two client processes compute the same battle, by comparing a state hash for each
 * frame. The test's process matches them through its server, moves the room's clock in ServeUntil
 * under a condition that each phase supplies, and reads the clients' reports line by line. A
 * client finds its match, loads, plays with scripted commands, replays the recorded commands on a
 * fresh scene, and only then sends its hashes. FinishAndCompare holds the two lists against each
 * other once both clients have passed.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <fmt/core.h>

#include "battle/commands/BattleCommander.h"
#include "battle/scene/BattleSceneData.h"
#include "client/battle/NetBattleManager.h"
#include "client/net/GameNet.h"
#include "client/startup/GameLauncher.h"
#include "engine/assets/AssetLoader.h"
#include "platform/scene/Time.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/messages/FrameMessage.h"
#include "serialization/configuration/Config.h"
#include "serialization/net/SynchronizationContext.h"
#include "server/LocalServer.h"
#include "tests/e2e/field/FieldFixture.h"
#include "tests/e2e/field/RoughRelay.h"
#include "tests/support/ChildProcess.h"
#include "tools/sim/ScriptedPlayer.h"

/// Two clients, each a process of its own, are matched and play a whole battle. The test's own process is their server
/// and their line, and runs the room's clock as fast as they follow. A client is this program again, running the same
/// test with its orders in the environment; it reports on its standard output.

namespace Testing {
namespace {

using namespace Game;
using EState = NetBattleManager::EState;

constexpr const char* ORDERS_VARIABLE = "HEXFRONT_LOCKSTEP_ORDERS";
constexpr uint32_t MISHAP_FRAMES = 100;
constexpr uint32_t STALL_FRAME = 700;
/// In the first rest, while commands are under way.
constexpr uint32_t CUT_FRAME = 150;
// Also a lower bound for the battle: FinishAndCompare wants more hashes than this, so a battle
// that ends earlier fails.
constexpr uint32_t SCREENSHOT_FRAME = 3000;
/// How far the room's clock may be ahead of what a client has received.
constexpr uint32_t MAX_LEAD = 20;
/// Time enough for a command to come back and run.
constexpr uint32_t FRAMES_PER_COMMAND = 40;

struct Orders {
    std::string Name;
    int32_t GamePort = 0;
    int32_t BattlePort = 0;
    bool Stalls = false;
    /// The client holds its loading back until this file exists.
    std::string LoadSignal;

    std::string ToText() const {
        // LoadSignal comes last because it may be empty or hold blanks. The other fields are split
        // at blanks, so a name must not contain one. The flag is written as 0 or 1, which is what
        // Parse reads.
        return fmt::format("{} {} {} {:d} {}", Name, GamePort, BattlePort, Stalls, LoadSignal);
    }

    static Orders Parse(const std::string& text) {
        Orders orders;
        std::istringstream words(text);
        words >> orders.Name >> orders.GamePort >> orders.BattlePort >> orders.Stalls >> std::ws;
        std::getline(words, orders.LoadSignal);
        return orders;
    }
};

void Report(std::string_view word, uint64_t number = 0) {
    fmt::print("{} {}\n", word, number);
    // Output that does not go to a terminal is usually buffered in blocks. Without the flush the
    // parent would learn of progress late and hold the clock back.
    std::fflush(stdout);
}

void WaitForNetwork() {
    Quarn::SynchronizationContext::Current()->WaitForWork(1);
}

/// Notes the hash at the end of every step, also inside a catch-up: a command that changes nothing and renews itself.
class HashProbe final : public Battle::IBattleCommandable {
public:
    explicit HashProbe(std::vector<uint64_t>& hashes) : mHashes(hashes) {}

    int32_t ActingPlayer() const override { return 0; }

private:
    bool Apply(Battle::BattlePlayer& player) const override {
        mHashes.push_back(player.Scene.GetStateHash());
        // Puts a new probe in line for the next step. They all write to the one vector, which has
        // to stay alive for as long as steps are run.
        player.Scene.Commander->ReadiedCommands.push_back(std::make_unique<HashProbe>(mHashes));
        return false;
    }

    std::vector<uint64_t>& mHashes;
};

/// A client, as the test's own process sees it.
class Peer {
public:
    // The orders in the environment lead the new process into the client's branch of the same
    // test. The path is resolved here, because /proc/self/exe would name env itself once env looks
    // it up. Colour is off so that the result line starts with the plain text that Note looks for,
    // and GTEST_OUTPUT is removed so that a client does not write to the parent's result file.
    explicit Peer(const Orders& orders)
        : mProcess({"/usr/bin/env", "-u", "GTEST_OUTPUT", fmt::format("{}={}", ORDERS_VARIABLE, orders.ToText()),
                    std::filesystem::canonical("/proc/self/exe"), "--gtest_color=no", "--gtest_filter=" + TestName()}) {
    }

    /// Throws, with all that the client has said, when it ends without having passed.
    void ReadReports() {
        // Stops at the line that tells of the pass: reading on would collect the empty lines of
        // the end, which Note takes for a failure.
        while (!HasPassed && mProcess.HasOutput()) {
            const std::string line = mProcess.ReadLine();
            std::string word;
            uint64_t number = 0;
            std::istringstream(line) >> word >> number;
            if (word == "received") {
                Received = static_cast<uint32_t>(number);
            } else if (word == "hash") {
                Hashes.push_back(number);
            } else if (word == "joined") {
                HasJoined = true;
            } else if (word == "over") {
                IsOver = true;
            } else {
                Note(line);
            }
        }
    }

    bool HasJoined = false;
    // Empty until the client reports for the first time. IsKeepingUp reads it without a check
    // unless the battle is over, so WaitForTheStart has to come first.
    std::optional<uint32_t> Received;
    bool IsOver = false;
    std::vector<uint64_t> Hashes;
    bool HasPassed = false;

private:
    static std::string TestName() {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        return fmt::format("{}.{}", test.test_suite_name(), test.name());
    }

    void Note(const std::string& line) {
        // The end reads as empty lines without number.
        constexpr std::string_view END_OF_OUTPUT = "\n\n\n\n\n";
        mOutput += line + "\n";
        HasPassed = line.starts_with("[  PASSED  ] 1 test");
        if (mOutput.ends_with(END_OF_OUTPUT)) {
            throw std::runtime_error("a client has failed:\n" + mOutput);
        }
    }

    ChildProcess mProcess;
    std::string mOutput;
};

class LockstepTest : public FieldFixture {
protected:
    /// False in the test's own process.
    bool PlayIfClient() {
        const char* const text = std::getenv(ORDERS_VARIABLE);
        if (text == nullptr) {
            return false;
        }
        const Orders orders = Orders::Parse(text);
        StopServer();
        Options.ServerPort = orders.GamePort;
        StartAtHome(orders.Name);
        const BattleProto::SCStart start = FindMatch(!orders.LoadSignal.empty());
        // Set after the match and before the join, so that the battle's traffic can take a relay's
        // port while the match itself goes straight to the server.
        GameNet::Battle().Port = orders.BattlePort;
        Load(orders.LoadSignal);
        const std::vector<uint64_t> hashes = Play(orders);
        ExpectSameInReplay(start, hashes);
        for (const uint64_t hash : hashes) {
            Report("hash", hash);
        }
        return true;
    }

    /// Runs the server and the lines, and moves the room's clock as `mayAdvance` allows.
    void ServeUntil(const std::function<bool()>& isDone, const std::function<bool()>& mayAdvance = nullptr) {
        auto lastAdvance = std::chrono::steady_clock::now();
        while (!isDone()) {
            // A round moves the clock by one frame at most and then lets posted work, server,
            // relays and clients run in turn, so the condition is asked again with fresh reports.
            // Without a condition the clock stands still. Of the rounds that cannot advance, one
            // in 16 naps, and two minutes without an advance end the test.
            if (mayAdvance && mayAdvance()) {
                ++Announced;
                mClock += std::chrono::microseconds(FrameMessage::INTERVAL_MICROSECONDS);
                lastAdvance = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastAdvance > PATIENCE) {
                throw std::runtime_error(fmt::format("stuck at frame {}", Announced));
            } else if (++mIdleRounds % ROUNDS_PER_NAP == 0) {
                WaitForNetwork();
            }
            Quarn::SynchronizationContext::Current()->RunPosted();
            Server().Update(mClock);
            std::ranges::for_each(Relays, &RoughRelay::Update);
            std::ranges::for_each(Peers, &Peer::ReadReports);
        }
    }

    // With 130 received, the clock may go on until 150 is announced. A client whose battle is over
    // no longer holds it back.
    bool IsKeepingUp(const Peer& peer) const { return peer.IsOver || Announced < *peer.Received + MAX_LEAD; }
    bool AreBothKeepingUp() const { return IsKeepingUp(*Peers[0]) && IsKeepingUp(*Peers[1]); }

    void WaitForTheStart() {
        ServeUntil([&] { return Peers[0]->Received && Peers[1]->Received; });
        // Later limits such as CUT_FRAME count from here, while the clock itself keeps its time.
        Announced = 0;
    }

    void FinishAndCompare() {
        ServeUntil([&] { return Peers[0]->HasPassed && Peers[1]->HasPassed; },
                   [&] { return !(Peers[0]->IsOver && Peers[1]->IsOver) && AreBothKeepingUp(); });
        // Both iterators reach their end only when the lists are equal in content and length. A
        // first difference at index 41 is reported as frame 42, since the first hash belongs to
        // frame 1.
        const auto [first, second] = std::ranges::mismatch(Peers[0]->Hashes, Peers[1]->Hashes);
        EXPECT_TRUE(first == Peers[0]->Hashes.end() && second == Peers[1]->Hashes.end())
            << "the battles differ from frame " << first - Peers[0]->Hashes.begin() + 1;
        EXPECT_GT(Peers[0]->Hashes.size(), SCREENSHOT_FRAME);
    }

    std::vector<std::unique_ptr<RoughRelay>> Relays;
    std::vector<std::unique_ptr<Peer>> Peers;
    uint32_t Announced = 0;

private:
    static constexpr auto PATIENCE = std::chrono::minutes(2);
    static constexpr uint32_t ROUNDS_PER_NAP = 16;

    BattleProto::SCStart FindMatch(bool isMapForgotten) {
        Click("battle level");
        Click(WaitFor("types").Child(2));
        BattleProto::SCStart start;
        const int32_t startId = CommandId<BattleProto::SCStart>();
        const std::shared_ptr<IMessageReceiver> window = GameNet::Main().MessageReceivers.at(startId);
        // Listens in before the match button is pressed: the message is read into start, which the
        // replay needs, and is then handed to the receiver that was set before. The captured
        // pointer keeps that receiver alive. Because start is captured by reference, the message
        // has to arrive before this method returns.
        GameNet::Main().SetMessageReceiver(startId, [&start, window, isMapForgotten](std::span<const uint8_t> payload) {
            Quarn::DataSerializer::Deserialize(start, payload);
            // Has to happen before the message is passed on, or the load could still find the map
            // in the cache.
            if (isMapForgotten) {
                ForgetMap(start.Sid);
            }
            window->Invoke(payload, false);
        });
        Player::Click(WaitFor("match"));
        while (BattleManager::Net() == nullptr) {
            WaitForNetwork();
            Step();
        }
        return start;
    }

    /// As if a long wait for the rival had let the cache drop the map that the match button loaded ahead.
    static void ForgetMap(uint32_t sceneSid) {
        const uint32_t mapSid = Quarn::Config<Battle::BattleSceneData>::Get(sceneSid).MapSid;
        const Quarn::AssetLoaderPath map = Quarn::Config<Battle::BattleSceneMapData>::Get(mapSid).AssetPath;
        if (const auto* const loaded = Quarn::AssetLoader::AssetLoadeds().Find(map.Value)) {
            Quarn::AssetLoader::Unload(*loaded, true);
        }
    }

    void Load(const std::string& signal) {
        // The battle and its connections run; only the assets do not come.
        while (!signal.empty() && !std::filesystem::exists(signal)) {
            GameLauncher::Update();
            WaitForNetwork();
        }
        WaitUntil([] { return BattleManager::Net()->State() != EState::None; }, "the join");
        EXPECT_EQ(Scene().Frame(), 0U);
        Report("joined");
    }

    std::vector<uint64_t> Play(const Orders& orders) {
        std::vector<uint64_t> hashes;
        Scene().Commander->ReadiedCommands.push_back(std::make_unique<HashProbe>(hashes));
        const NetBattleManager& net = *BattleManager::Net();
        bool isStallDue = orders.Stalls;
        bool isScreenshotDue = true;
        uint32_t nextCommandFrame = 0;
        // A round does one thing at most before its frame: a lost connection comes first, and
        // commands are given only while running. After a command the next one waits 40 frames, so
        // that the scripted player does not decide again on a scene in which the last has yet to
        // take effect.
        while (!Scene().Script->IsOver()) {
            if (net.State() == EState::None) {
                ClickReconnect();
                WaitUntil([&] { return net.State() != EState::None; }, "the rejoin");
            } else if (isStallDue && Scene().Frame() >= STALL_FRAME) {
                Stall();
                isStallDue = false;
            } else if (isScreenshotDue && Scene().Frame() >= SCREENSHOT_FRAME && !Scene().Script->IsResting()) {
                Screenshot(fmt::format("field_pvp_seat_{}", BattleManager::SelfPlayerIndex()));
                isScreenshotDue = false;
            } else if (net.State() == EState::Running && Scene().Frame() >= nextCommandFrame) {
                if (auto command = NextScriptedCommand(Scene(), BattleManager::SelfPlayerIndex())) {
                    BattleManager::PushCommand(std::move(command));
                    nextCommandFrame = Scene().Frame() + FRAMES_PER_COMMAND;
                }
            }
            RunLongFrame();
        }
        Report("over");
        // The probe has run once less than there were steps, so the last state is added by hand.
        // The replay expects one hash for each frame.
        hashes.push_back(Scene().GetStateHash());
        return hashes;
    }

    static void Stall() {
        BattleManager::Pause();
        // The scene stands still while frames arrive, until it is 100 behind. This works because
        // RunLongFrame reports the frames received and not those run: otherwise the parent would
        // stop the clock at a lead of 20 and the stall would never end.
        while (BattleManager::Net()->ServerFrame() < Scene().Frame() + MISHAP_FRAMES) {
            RunLongFrame();
        }
        BattleManager::Resume();
    }

    static void RunLongFrame() {
        const NetBattleManager& net = *BattleManager::Net();
        // Waits only when all that was received has been run; a scene that is behind goes on at
        // once.
        if (Scene().Frame() == net.ServerFrame()) {
            WaitForNetwork();
        }
        Platform::FrameLoop::Step(Platform::Time::MAX_DELTA);
        // A client that is not running reports nothing, so its first number tells WaitForTheStart
        // that it is in the battle.
        if (net.State() == EState::Running) {
            Report("received", net.ServerFrame());
        }
    }

    /// On a scene that no view or panel has ever listened to.
    static void ExpectSameInReplay(const BattleProto::SCStart& start, const std::vector<uint64_t>& hashes) {
        Battle::BattleScene replay(start.Sid, start.Players, start.Seed);
        std::array<int, 2> commandCounts{};
        for (const auto& [frame, commands] : Scene().Commander->AllCommands) {
            for (const auto& command : commands) {
                // Each command passes through its wire format, so that a value lost in writing or
                // reading can show up as a different hash. The stream is rewound between the two.
                Quarn::ByteStream wire;
                Battle::BattleCommander::WriteCommand(*command, wire);
                wire.Position = 0;
                replay.Commander->DeserializeCommandAndPush(frame, wire);
                ++commandCounts.at(command->ActingPlayer());
            }
        }
        // Both sides must have given more than ten commands, as agreement on a battle without them
        // would prove little.
        EXPECT_GT(std::ranges::min(commandCounts), 10);
        EXPECT_EQ(hashes.size(), Scene().Frame());
        replay.Startup();
        for (const uint64_t hash : hashes) {
            replay.Update();
            ASSERT_EQ(replay.GetStateHash(), hash) << "at frame " << replay.Frame();
        }
    }

    /// Beyond whatever the fixture has told the server so far.
    std::chrono::microseconds mClock = std::chrono::hours(24);
    uint32_t mIdleRounds = 0;
};

TEST_F(LockstepTest, TwoProcessesAgreeAtEveryFrame) {
    // Has to come first: a client that went on from here would start two more clients.
    if (PlayIfClient()) {
        return;
    }
    // The server reads the tables that the game loads.
    StartGame();
    for (const char* name : {"Robin", "Wren"}) {
        Peers.push_back(std::make_unique<Peer>(Orders{name, Server().Port(), Server().BattlePort()}));
    }
    WaitForTheStart();
    FinishAndCompare();
}

TEST_F(LockstepTest, TheyAgreeOverRoughLinesWithALateLoadAStallAndARejoin) {
    if (PlayIfClient()) {
        return;
    }
    StartGame();
    Relays.push_back(std::make_unique<RoughRelay>(Server().BattlePort()));
    Relays.push_back(std::make_unique<RoughRelay>(Server().BattlePort()));
    Peers.push_back(std::make_unique<Peer>(Orders{"Robin", Server().Port(), Relays[0]->Port(), true}));
    Peers.push_back(
        std::make_unique<Peer>(Orders{"Wren", Server().Port(), Relays[1]->Port(), false, Folder.PathOf("load")}));

    ServeUntil([&] { return Peers[0]->HasJoined; });
    // The late client has received nothing, so there is no lead to measure yet and the clock runs
    // freely for these 100 frames.
    ServeUntil([&] { return Announced == MISHAP_FRAMES; }, [] { return true; });
    Folder.Write("load", "");
    WaitForTheStart();

    ServeUntil([&] { return Announced == CUT_FRAME; }, [&] { return AreBothKeepingUp(); });
    Relays[1]->Cut();
    // Only the client that still has its line counts. The other's received frames stand still, so
    // its limit of 20 would stop the clock near 170, short of the 250 wanted here.
    ServeUntil([&] { return Announced == CUT_FRAME + MISHAP_FRAMES; }, [&] { return IsKeepingUp(*Peers[0]); });
    Relays[1]->Mend();
    // With 250 announced, the clock now waits until the client that was cut off has received more
    // than 230 frames; then both go on together.
    FinishAndCompare();
}

} // namespace
} // namespace Testing
