#pragma once

#include <string_view>

namespace Game {

class UIScript;

/// Plays, as a short sound, the clip that the panel's layout keeps under that name.
void PlayPanelSound(const UIScript& panel, std::string_view name);

} // namespace Game
