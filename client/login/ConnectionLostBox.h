#pragma once

#include <string>

#include "client/Names.h"
#include "platform/scene/Handler.h"

namespace Game {

/// Tells of a lost link to either server, in a box that has to be answered: "quit" logs out, and "reconnect" is left to
/// the caller.
void ShowConnectionLostBox(std::string text, Handler<> reconnect);

} // namespace Game
