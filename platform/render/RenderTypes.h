#pragma once

namespace Platform {

/// The 3D view's share of `RegisterPlatformTypes`.
void RegisterRenderTypes();

} // namespace Platform
