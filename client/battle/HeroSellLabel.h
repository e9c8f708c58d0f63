#pragma once

#include <cstdint>
#include <string>

namespace Game {

/// The text of a button that sells a hero, from the bench or from the field: its name and what it returns.
std::string HeroSellLabel(uint32_t sid, uint8_t star);

} // namespace Game
