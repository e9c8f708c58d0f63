#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/GameApp.h"
#include "platform/audio/Mixer.h"
#include "platform/graphics/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/system/Application.h"

namespace {

using Clock = std::chrono::steady_clock;
using Platform::Application;
using Seconds = std::chrono::duration<float>;

void ParseServer(const std::string& address, Game::GameOptions& options) {
    const size_t colon = address.rfind(':');
    const char* const end = address.data() + address.size();
    uint16_t port = 0;
    if (colon == 0 || colon == std::string::npos || std::from_chars(&address[colon + 1], end, port).ptr != end ||
        port == 0) {
        throw CLI::ValidationError("--server", "expected HOST:PORT, such as 127.0.0.1:19801");
    }
    options.ServerHost = address.substr(0, colon);
    options.ServerPort = port;
}

void AddOptions(CLI::App& app, Game::GameOptions& options) {
    app.add_option("--data", options.DataDirectory, "For preferences and downloads; another folder is another player")
        ->type_name("DIR");
    app.add_option_function<std::string>(
           "--server", [&options](const std::string& address) { ParseServer(address, options); }, "The game server")
        ->type_name("HOST:PORT");
    app.add_option("--config", options.ConfigureIndex, "0: plain, 1: with the log overlay, 2: the Orvan platform's login")
        ->type_name("N");
    app.add_option("--cdn", options.AssetCDN, "The address below which a newer GameRes lies")->type_name("URL");
}

/// The build puts "GameRes" beside the folder of programs.
std::string FindShippedDirectory() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
}

void RunFrames() {
    Clock::time_point lastStart = Clock::now();
    while (!Application::IsQuitRequested()) {
        const Clock::time_point start = Clock::now();
        Platform::FrameLoop::Step(Seconds(start - lastStart).count());
        lastStart = start;
        // Also when presenting waits for the display: that may be faster than the target, or not wait while hidden.
        if (const int rate = Application::TargetFrameRate(); rate > 0) {
            std::this_thread::sleep_for(Seconds(1.0F / static_cast<float>(rate)) - (Clock::now() - start));
        }
    }
}

void Play(const Game::GameOptions& options) {
    const Platform::Window window({.Title = "Hexfront"});
    Platform::Mixer::Open();
    const std::shared_ptr<void> closesMixer(nullptr, [](void*) { Platform::Mixer::Close(); });
    const Game::GameApp game(options);
    RunFrames();
}

} // namespace

int main(int argc, char** argv) {
    Game::GameOptions options;
    CLI::App app("Hexfront: buy heroes, place them on the hexes and keep the beacon lit.", "hexfront");
    AddOptions(app, options);
    try {
        app.parse(argc, argv);
        options.ShippedDirectory = FindShippedDirectory();
        Play(options);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "hexfront: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
