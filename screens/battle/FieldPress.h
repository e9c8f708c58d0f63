#pragma once

namespace Game {

class UIScript;

/// For a panel that lies over the battlefield, in each of its frames: a press beside the interface closes it. Answers
/// whether it did.
bool DisableOnFieldPress(UIScript& panel);

} // namespace Game
