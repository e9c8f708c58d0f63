#pragma once

namespace Platform {

/// Makes the interface's components and asset types known by name.
void RegisterUITypes();

} // namespace Platform
