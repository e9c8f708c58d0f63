#pragma once

namespace Game {

/// Makes the client's components and tables known by name. Calling it again is harmless.
void RegisterClientTypes();

} // namespace Game
