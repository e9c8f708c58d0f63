#pragma once

namespace Quarn {

/// Makes the widgets and the input blocker known by name.
void RegisterWidgetTypes();

} // namespace Quarn
