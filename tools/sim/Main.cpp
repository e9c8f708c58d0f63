/*
 * Plays a run of battles with consecutive seeds and prints one line for each. `main` reads the
 * options, loads the tables once and hands each setup to `PlayAndReport`, which turns an exception
 * into a line on the error stream and a false result. The exit code is a success only when every
 * battle has ended.
 */
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "base/math/Arithmetic.h"
#include "serialization/json/FJson.h"
#include "tools/sim/BattleTables.h"
#include "tools/sim/HeadlessBattle.h"

namespace {

/// A failed battle is reported, so that the others can still be played.
bool PlayAndReport(const Game::BattleSetup& setup, bool isHostile) {
    try {
        const Game::BattleOutcome outcome = Game::PlayBattle(setup, isHostile);
        fmt::print("scene={} seed={} frames={} winner={} hash={:016x}\n", setup.SceneSid, setup.Seed, outcome.Frames,
                   outcome.Winner, outcome.Hash);
        return true;
    } catch (const std::exception& error) {
        fmt::print(stderr, "hexfront-sim: scene={} seed={}: {}\n", setup.SceneSid, setup.Seed, error.what());
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    uint32_t scene = 0;
    int32_t firstSeed = 0;
    int32_t battleCount = 1;
    bool isHostile = false;
    std::string tables;
    CLI::App app("Plays battles without a screen, with a scripted player on each side.", "hexfront-sim");
    app.add_option("--scene", scene, "The sid of the scene")->required();
    app.add_option("--seed", firstSeed, "The seed of the first battle")->required();
    app.add_option("--battles", battleCount, "How many battles to play, each with the next seed")
        ->check(CLI::Range(1, INT32_MAX))
        ->capture_default_str();
    app.add_flag("--hostile", isHostile, "Add random commands of every kind, with any index and in any phase");
    app.add_option("--tables", tables, "The file battle.cfg (default: the one built with this program)")
        ->check(CLI::ExistingFile);
    try {
        app.parse(argc, argv);
        Quarn::FJson::RegisterToLog();
        Game::LoadBattleTables(tables.empty() ? Game::DefaultBattleTablesPath() : tables);
        bool haveAllEnded = true;
        for (int32_t i = 0; i < battleCount; ++i) {
            // `&=` does not short-circuit, so the battles after a failed one are still played.
            // Seed 7 with 3 battles plays 7, 8 and 9; a plain `+` would be undefined past
            // `INT32_MAX`.
            haveAllEnded &= PlayAndReport(Game::BattleSetup::For(scene, Quarn::WrapAdd(firstSeed, i)), isHostile);
        }
        return haveAllEnded ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const CLI::Success& request) {
        // A request for help ends up here, by an exception that is also a `std::exception`, so
        // this handler has to come first.
        return app.exit(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "hexfront-sim: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
