#pragma once

#include <string>

namespace Game {

/// Joins a number and a word. A language that puts blanks between words says so with the text "WordPair".
std::string WordPair(const std::string& first, const std::string& second);

} // namespace Game
