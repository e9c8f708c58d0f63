/*
 * Fills the page from the skill's row in `SkillViewCfg`. The description passes through the
 * formatter together with the skill's sid, and is trimmed last, so blanks at its ends do not shift
 * the text.
 */
#include "screens/MsgBox/content/MsgBoxSkillInfoUI.h"

#include "base/text/Trim.h"
#include "client/text/BattleTextFormatter.h"
#include "engine/ui/FUIAtlasImage.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/Screens.h"
#include "serialization/configuration/Config.h"

namespace Game {

void MsgBoxSkillInfoUI::OnBegin() {
    const SkillViewCfg& skill = Quarn::Config<SkillViewCfg>::Get(Sid);
    const std::string description = BattleTextFormatter::Format(skill.Description, "skill", Sid);
    Q<Text>("name").SetString(skill.Name);
    Q<Text>("description").SetString(Quarn::Trim(description));
    Q<FUIAtlasImage>("icon").SetSpriteFromName(skill.Icon);
}

} // namespace Game
