/*
 * Inserts the suffix before the first "[", so that the arguments stay at the end.
 */
#include "battle/core/ScriptName.h"

#include <algorithm>

#include <fmt/core.h>

#include "battle/core/BattleDef.h"

namespace Battle {

std::string CompleteScriptName(std::string_view text, std::string_view suffix, std::string_view prefix) {
    // Without a bracket the whole text is the name.
    const size_t nameEnd = std::min(text.find('['), text.size());
    return fmt::format("{}{}{}{}{}", BattleDef::NamespaceDot, prefix, text.substr(0, nameEnd), suffix,
                       text.substr(nameEnd));
}

} // namespace Battle
