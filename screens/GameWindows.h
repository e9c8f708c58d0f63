#pragma once

#include "client/Windows.h"

namespace Game {

/// The game's windows, as the client reaches them.
class GameWindows : public Windows {
public:
    std::shared_ptr<MainUIScript> NewWindow(std::string_view name) override;
    void Ask(Question question) override;
};

} // namespace Game
