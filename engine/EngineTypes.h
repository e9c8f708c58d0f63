#pragma once

namespace Quarn {

/// Makes the engine's components known by name. Calling it again is harmless.
void RegisterEngineTypes();

} // namespace Quarn
