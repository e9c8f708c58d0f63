#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/Names.h"
#include "platform/scene/Handler.h"

namespace Game {

class MainUIScript;

/// A text in the message box, with a row of buttons.
struct Question {
    std::string Text;
    std::vector<std::string> Btns;
    /// Gets the index of the clicked button, after the page has closed.
    Handler<int32_t> OnClose;
    bool IsDisableClickBackground = false;
};

/// All that the client needs of the windows, which lie above it. `screens/` implements it. What a module can do without
/// knowing its window (open, close, show a plain text) goes through `AllModuleDefines`.
class Windows {
public:
    virtual ~Windows() = default;

    /// Throws when none is installed.
    static Windows& Get();
    static void Install(std::unique_ptr<Windows> windows);

    /// A window of the class `name` + "UI". Throws a `TypeError` for a name that no window has.
    virtual std::shared_ptr<MainUIScript> NewWindow(std::string_view name) = 0;
    virtual void Ask(Question question) = 0;
};

} // namespace Game
