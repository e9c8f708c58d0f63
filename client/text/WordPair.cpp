/*
 * Joins two words by the language's own pattern, or directly when there is none.
 */
#include "client/text/WordPair.h"

#include "engine/Lang.h"

namespace Game {

using Quarn::Lang;

std::string WordPair(const std::string& first, const std::string& second) {
    return Lang::IsContains("WordPair") ? Lang::Get("WordPair", first, second) : first + second;
}

} // namespace Game
