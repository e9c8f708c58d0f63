/*
 * Runs a whole battle in a loop of input, step and hash, without a screen. `PlayBattle` feeds the
 * loop with commands made up from the current state, while `ReplayBattle` queues a recorded log up
 * front and then gives no input. Both go through `Runner`, which collects the outcome: the frames,
 * the winner, the hash and the commands that the commander has kept. The log that one writes is
 * what the other reads, so the two outcomes can be compared.
 */
#include "tools/sim/HeadlessBattle.h"

#include <fmt/core.h>

#include "battle/commands/BattleCommander.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/events/BattleEvents.h"
#include "battle/players/PlainPlayers.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "serialization/ByteStream.h"
#include "tools/sim/HostilePlayer.h"
#include "tools/sim/ScriptedPlayer.h"

namespace Game {
namespace {

using namespace Battle;
using Quarn::ByteStream;

constexpr uint32_t MAX_FRAMES = 60 * 60 * BattleDef::FRAME_RATE;

class Runner : public Quarn::Tracked {
public:
    explicit Runner(const BattleSetup& setup) : Scene(setup.SceneSid, setup.Players, setup.Seed) {
        Scene.Listen(this, &Runner::OnGameOver);
    }

    /// Calls `giveInput` before each step.
    template <class Input>
    BattleOutcome Run(Input giveInput) {
        BattleStateWriter state;
        Scene.Startup();
        while (!Scene.Script->IsOver()) {
            if (Scene.Frame() >= MAX_FRAMES) {
                throw Quarn::Error(fmt::format("the battle does not end: round {} after {} frames",
                                               Scene.Script->RoundIndex + 1, Scene.Frame()));
            }
            giveInput();
            Scene.Update();
            Scene.Describe(state);
        }
        return {.Frames = Scene.Frame(), .Winner = mWinner, .Hash = state.Hash(), .CommandLog = WriteLog()};
    }

    /// The way the game does it: straight to the commander when playing alone, and over the wire otherwise.
    void Submit(std::unique_ptr<IBattleCommandable> command) {
        if (command == nullptr) {
            return;
        }
        if (Scene.Players.size() == 1) {
            Scene.Commander->Push(std::move(command));
            return;
        }
        ByteStream wire;
        Scene.Commander->SerializeCommand(*command, wire);
        // Writing has moved the position to the end, so it goes back to the start for reading.
        wire.Position = 0;
        Scene.Commander->DeserializeCommandAndPush(Scene.Frame() + 1, wire);
    }

    BattleScene Scene;

private:
    void OnGameOver(const BattleGameOverEvent& event) { mWinner = event.VictoryTeam; }

    std::vector<uint8_t> WriteLog() const {
        ByteStream log;
        for (const auto& [frame, commands] : Scene.Commander->AllCommands) {
            for (const auto& command : commands) {
                // The frame goes before each command, even when several share it, so that
                // `ReplayBattle` can read the log pair by pair until nothing remains.
                log.PushVInt(frame);
                BattleCommander::WriteCommand(*command, log);
            }
        }
        return log.ToArray();
    }

    // Stays `NO_TEAM` if the battle ends without the event.
    uint8_t mWinner = BattleGameOverEvent::NO_TEAM;
};

} // namespace

BattleSetup BattleSetup::For(uint32_t sceneSid, int32_t seed) {
    return {.SceneSid = sceneSid, .Seed = seed, .Players = Battle::PlainPlayers(sceneSid)};
}

BattleOutcome PlayBattle(const BattleSetup& setup, bool isHostile) {
    Runner runner(setup);
    HostilePlayer hostile(setup.Seed);
    return runner.Run([&] {
        for (int32_t player = 0; player < std::ssize(setup.Players); ++player) {
            runner.Submit(NextScriptedCommand(runner.Scene, player));
        }
        if (isHostile) {
            runner.Submit(hostile.Next(runner.Scene));
        }
    });
}

BattleOutcome ReplayBattle(const BattleSetup& setup, std::span<const uint8_t> commandLog) {
    Runner runner(setup);
    ByteStream log(commandLog);
    // All commands are queued with their frames before the first step. The log holds the hostile
    // ones as well, so a replay needs no `isHostile`.
    while (log.Remaining() > 0) {
        const auto frame = static_cast<uint32_t>(log.ReadVInt());
        runner.Scene.Commander->DeserializeCommandAndPush(frame, log);
    }
    return runner.Run([] {});
}

} // namespace Game
