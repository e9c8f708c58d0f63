#pragma once

namespace Game {

/// Registers the meta game's tables and the server records by name. May run more than once.
void RegisterProtocolTypes();

} // namespace Game
