/*
 * Fills a hero's box from two tables under the same sid, the view for name and icon and the battle
 * configuration for the quality. SetData also remembers the sid, which OnClick later passes to a
 * new page in the message box unless the owner's hook answers true.
 */
#include "screens/boxes/ActorBoxUI.h"

#include "battle/actors/BattleActorConfig.h"
#include "engine/ui/FUIAtlasImage.h"
#include "protocol/tables/ExpLvHelper.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/MsgBox/content/MsgBoxActorUI.h"
#include "screens/Screens.h"
#include "screens/boxes/QualityFrames.h"

namespace Game {

using Quarn::Config;

ActorBoxUI& ActorBoxUI::SetData(uint32_t sid, const ExpLvHelper& exp) {
    Sid = sid;
    const ActorViewCfg& view = Config<ActorViewCfg>::Get(sid);
    const uint8_t quality = Config<Battle::BattleActorConfig>::Get(sid).Actor.Quality;
    Q<Text>("name").SetString(view.Name);
    Q<FUIAtlasImage>("icon").SetSpriteFromName(view.Icon);
    Q<FUIAtlasImage>("quality").SetSpriteFromName(QualityFrames::HeroPortrait(quality));
    Q<Text>("lv").SetString(exp.IsFullLv() ? Lang::Get("fullLv") : "Lv." + std::to_string(exp.Lv));
    // At the full level the bar stands empty and the label is a translated text; below it the
    // label reads like "Lv.5".
    Q<Image>("exp").SetFill(exp.IsFullLv() ? 0 : exp.Normalized());
    return *this;
}

void ActorBoxUI::OnClick() {
    // A copy, since the hook may replace itself.
    if (const auto hook = OnClickHook; hook && hook(*this)) {
        return;
    }
    AllModuleDefines::MsgBox().OpenUI(std::make_shared<MsgBoxActorUI>(Sid));
}

void ActorBoxUI::OnBegin() {
    Q<FUIClickable>("click").AddClickHandleVoid({this, &ActorBoxUI::OnClick});
}

} // namespace Game
