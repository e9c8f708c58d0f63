#pragma once

#include <string>
#include <string_view>

namespace Battle {

/// Tables name scripts in short. With the suffix "Effect", "AddProp[Prop:Hp=1]" is "Battle.AddPropEffect[Prop:Hp=1]".
std::string CompleteScriptName(std::string_view text, std::string_view suffix, std::string_view prefix = {});

} // namespace Battle
