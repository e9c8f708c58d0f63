/*
 * Runs the server as a program, from its command line until SIGINT or SIGTERM. `main` parses the
 * options into one settings object, loads the tables, creates the data folder and then calls
 * `Serve`, which loops on the same thread. The order matters: the server reads the tables and
 * opens its database in that folder. A failure on the way travels as an exception to `main`, which
 * prints it to stderr and returns a failing exit code.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "base/logging/FDebug.h"
#include "battle/BattleTypes.h"
#include "protocol/ProtocolTypes.h"
#include "protocol/tables/ExpCfg.h"
#include "serialization/FIO.h"
#include "serialization/configuration/Config.h"
#include "serialization/configuration/ConfigFile.h"
#include "serialization/json/FJson.h"
#include "server/LocalServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int MAX_PORT = 65535;
constexpr int MAX_SCRYPT_COST = 20;
/// Far above any sensible count, and short enough to read in a refusal.
constexpr int MAX_COUNT = 1'000'000;
/// More memory than any machine that runs this has, and far from the bytes that a count of them could overflow.
constexpr size_t MAX_QUEUED_MEBIBYTES = size_t{1} << 20;

// The one thing the signal handler touches: a `volatile sig_atomic_t` may be written from a
// handler, where locking or printing would not be allowed.
volatile std::sig_atomic_t isStopRequested = 0;

void LoadTables(const fs::path& folder) {
    Battle::RegisterBattleTypes();
    Game::RegisterProtocolTypes();
    Quarn::LoadConfigFile(folder / "battle.cfg");
    Quarn::LoadConfigFile(folder / "game.cfg");
    // Files that load without a fault may still hold no rows, so an empty table stops the start
    // here and not in the middle of a game.
    if (Quarn::Config<Game::PlayerExpCfg>::Count() == 0) {
        throw Quarn::FormatError("the game's tables are missing from " + folder.string());
    }
}

void Serve(const Game::ServerSettings& settings) {
    // Set before the server is made, so that a signal during a slow start is kept in the flag and
    // the loop below never begins.
    for (const int number : {SIGINT, SIGTERM}) {
        std::signal(number, [](int) { isStopRequested = 1; });
    }
    Game::LocalServer server(settings);
    // The ports come from the server and not from the settings, since a setting of 0 is replaced
    // by whichever port was free.
    fmt::print("listening on {}: game port {}, battle port {}\n", settings.Address, server.Port(), server.BattlePort());
    // The wait is bounded even when nothing arrives, so the flag is looked at again soon after a
    // signal. Leaving the loop destroys the server in the ordinary way.
    while (!isStopRequested) {
        server.WaitForWork();
        server.Update();
    }
}

} // namespace

int main(int argc, char** argv) {
    Game::ServerSettings settings;
    fs::path data;
    fs::path tables = fs::path(Quarn::FIO::CurrentBaseDirectory()) / ".." / "tables";
    int scryptCost = settings.ScryptCost;
    size_t maxQueuedMebibytes = settings.MaxQueuedBytes >> 20;

    CLI::App app("Hexfront's local game and battle server.", "hexfront-server");
    app.option_defaults()->always_capture_default();
    app.add_option("--data", data, "The folder that keeps the accounts")->required()->default_str("");
    app.add_option("--port", settings.Port, "The game port; 0 takes a free one")->check(CLI::Range(0, MAX_PORT));
    app.add_option("--battle-port", settings.BattlePort, "The battle port")->check(CLI::Range(0, MAX_PORT));
    app.add_option("--listen", settings.Address, "The IPv4 address to listen on; 0.0.0.0 for all");
    app.add_option("--tables", tables, "The folder of battle.cfg and game.cfg")
        ->default_str("beside the folder of the program");
    app.add_option("--scrypt-cost", scryptCost, "Hashing a new password takes 2^cost KiB")
        ->check(CLI::Range(1, MAX_SCRYPT_COST));
    app.add_option("--max-links-per-address", settings.MaxLinksPerAddress,
                   "The links that one address may hold open on each port")
        ->check(CLI::Range(1, MAX_COUNT));
    app.add_option("--max-rooms-per-address", settings.MaxRoomsPerAddress,
                   "The rooms that one address may ask for on the battle port and keep open")
        ->check(CLI::Range(1, MAX_COUNT));
    // At least 1, because `MemoryBudget` takes a bound of 0 bytes as no bound at all.
    app.add_option("--max-queued-mib", maxQueuedMebibytes,
                   "What the server may keep for all its peers together, in MiB, before it gives up those that hold "
                   "the most")
        ->check(CLI::Range(size_t{1}, MAX_QUEUED_MEBIBYTES));
    app.add_flag("--allow-sdk-login", settings.IsSdkLoginAllowed, "Believe platform logins, which carry no proof");

    try {
        app.parse(argc, argv);
        // Whoever started the server may be waiting at a pipe for its first line.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        Quarn::FDebug::RegisterToConsole();
        Quarn::FJson::RegisterToLog();
        LoadTables(tables);
        Quarn::FIO::CreateDirectory(data.string());
        settings.Database = fs::absolute(data / "accounts.db");
        // The option's range ends at 20, so the narrowing loses nothing.
        settings.ScryptCost = static_cast<uint8_t>(scryptCost);
        // From MiB back to bytes: 256 becomes 256 << 20 = 268435456.
        settings.MaxQueuedBytes = maxQueuedMebibytes << 20;
        Serve(settings);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "hexfront-server: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
