#pragma once

#include "base/reflection/Field.h"

namespace Quarn {
class FJsonDeserializer;
} // namespace Quarn

/// The names that every record of the game uses.
namespace Game {

using Quarn::Field;
using Quarn::FJsonDeserializer;

} // namespace Game
