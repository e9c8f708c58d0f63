#pragma once

namespace Platform {

/// Makes the platform's components and asset types known by name. Calling it again is harmless.
void RegisterPlatformTypes();

} // namespace Platform
