/*
 * Turns the command line into pack options, registers the content types, runs the packer and
 * reports the outcome as messages and an exit code. Mistakes in sources come back inside the
 * result, where Report prints them one per line. Exceptions that escape from parsing or packing
 * end in the handlers of main instead.
 */
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "tools/pack/Packer.h"

namespace {

int Report(const Game::PackResult& result) {
    for (const std::string& error : result.Errors) {
        fmt::print(stderr, "{}\n", error);
    }
    if (!result.Errors.empty()) {
        // Nothing more is printed here, because Pack fills in the asset count and the unused files
        // only when there are no errors.
        return EXIT_FAILURE;
    }
    if (!result.UnusedFiles.empty()) {
        fmt::print(stderr, "warning: nothing reads {} files, among them {}\n", result.UnusedFiles.size(),
                   result.UnusedFiles.front());
    }
    fmt::print("{} assets, {} sources repacked\n", result.AssetCount, result.ImportCount);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    Game::PackOptions options;
    // Starts from the default in PackOptions, which the help text then shows.
    std::string version = options.Version.ToString();
    CLI::App app("Packs Hexfront's content sources into an asset store.", "hexfront-pack");
    app.add_option("content", options.ContentFolder, "The folder of sources")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("store", options.StoreFolder, "The GameRes folder to bring up to date")->required();
    app.add_option("--store-version", version, "The version of the index")->capture_default_str();
    app.add_option("--code", options.CodeFolder, "The project's folder, so that only changed importers repack")
        ->check(CLI::ExistingDirectory);
    app.add_option("--tables", options.TablesFolder, "A folder for plain copies of the .cfg assets");
    app.add_option("-j,--jobs", options.Threads, "How many sources to import at once (default: one per processor)");
    try {
        app.parse(argc, argv);
        options.Version = Quarn::FVersion(version);
        // Converting back and comparing refuses text that FVersion reads without complaint but
        // does not reproduce exactly.
        if (options.Version.ToString() != version) {
            throw CLI::ValidationError("--store-version", "expected three numbers, such as 1.2.3");
        }
        Game::RegisterContentTypes();
        return Report(Game::Pack(options, Game::AllImporters()));
    } catch (const CLI::Success& request) {
        // CLI11 throws Success for requests such as --help. It is a std::exception too, so its
        // handler has to come before the general one, which would report a failure.
        return app.exit(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "hexfront-pack: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
