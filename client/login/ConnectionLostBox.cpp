/*
 * Asks the player whether to quit or reconnect after a lost link, and runs the matching action.
 */
#include "client/login/ConnectionLostBox.h"

#include "client/Windows.h"
#include "client/login/LoginService.h"
#include "engine/Lang.h"

namespace Game {
namespace {

// The index of "quit" in the Btns list below, so the two must change together. Any other answer
// reconnects.
constexpr int32_t QUIT_BUTTON = 0;

} // namespace

void ShowConnectionLostBox(std::string text, Handler<> reconnect) {
    const auto onAnswer = [reconnect = std::move(reconnect)](int32_t button) {
        if (button == QUIT_BUTTON) {
            LoginService::Logout();
        } else {
            reconnect();
        }
    };
    Windows::Get().Ask({.Text = std::move(text),
                        .Btns = {Lang::Get("quit"), Lang::Get("reconnect")},
                        .OnClose = onAnswer,
                        .IsDisableClickBackground = true});
}

} // namespace Game
