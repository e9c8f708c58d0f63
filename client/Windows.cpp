#include "client/Windows.h"

#include "base/logging/FDebug.h"

namespace Game {
namespace {

std::unique_ptr<Windows> installed;

} // namespace

Windows& Windows::Get() {
    FDebug::NotNull(installed, "no windows are installed");
    return *installed;
}

void Windows::Install(std::unique_ptr<Windows> windows) {
    installed = std::move(windows);
}

} // namespace Game
