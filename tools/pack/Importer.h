#pragma once

#include <string_view>
#include <vector>

namespace Game {

class ImportJob;

/// One kind of source below `content/`, and the function that turns one such source into assets.
struct Importer {
    /// A shell pattern for the paths of its files or folders; `*` also crosses folders.
    std::string_view Pattern;

    /// Runs beside other imports, on any thread. Reports a mistake by throwing, best through `StoredValue::Fail`.
    void (*Import)(ImportJob& job);

    /// For slow importers: the project's files and folders whose code shapes the output, so that no other change makes
    /// it repack. Without any, every new build of the packer does.
    std::vector<std::string_view> Code = {};
};

/// Every kind of source that the game has. The first whose pattern fits a path takes it.
std::vector<Importer> AllImporters();

/// Registers the components and assets of every layer that sources may name.
void RegisterContentTypes();

} // namespace Game
