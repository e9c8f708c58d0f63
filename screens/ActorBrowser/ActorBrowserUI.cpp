/*
 * Fills the window with a box for each hero of the selected quality tab and keeps the shown levels
 * current. Selecting a tab rebuilds the whole list, while a change of a hero's experience redraws
 * just that hero's box, found through `ActorBoxes`. Clicks are passed on to the action, which
 * shares the window's begin and end.
 */
#include "screens/ActorBrowser/ActorBrowserUI.h"

#include <algorithm>

#include "base/text/Trim.h"
#include "battle/actors/BattleActorConfig.h"
#include "battle/core/BattleUtility.h"
#include "engine/EngineQuarnUtility.h"
#include "engine/ui/FUIToggle.h"
#include "protocol/messages/SetValueBatch.h"
#include "protocol/tables/ExpLvHelper.h"
#include "screens/Screens.h"
#include "screens/boxes/ActorBoxUI.h"
#include "screens/boxes/Holdings.h"
#include "screens/boxes/QualityFrames.h"

namespace Game {
namespace {

struct Hero {
    uint32_t Sid = 0;
    int32_t Quality = 0;
};

std::vector<Hero> HeroesOf(int32_t quality) {
    std::vector<Hero> heroes;
    for (const auto [sid, row] : Quarn::Config<Battle::BattleActorConfig>::GetIterator()) {
        if (Battle::BattleUtility::CheckIsHeroActorSid(sid) && (quality < 0 || row.Actor.Quality == quality)) {
            heroes.push_back({sid, row.Actor.Quality});
        }
    }
    // Stable, so heroes of equal quality keep the order of the table.
    std::ranges::stable_sort(heroes, std::greater{}, &Hero::Quality);
    return heroes;
}

/// The first tab stands for all qualities, which is -1.
int32_t QualityOfTab(const Node& tab) {
    // The tabs must therefore stand in the order of the quality numbers: the tab at index 3 shows
    // quality 2.
    return tab.SiblingIndex() - 1;
}

std::string LabelOfTab(const Node& tab) {
    const int32_t quality = QualityOfTab(tab);
    // "all" is also joined to another word, and so may begin with a blank.
    return quality < 0 ? std::string(Quarn::Trim(Lang::Get("all"))) : QualityFrames::QualityName(quality);
}

void ShowHero(ActorBoxUI& box, uint32_t sid) {
    box.SetData(sid, ExpLvHelper::Create<ActorExpCfg>(Holdings::ActorExp(sid)));
}

} // namespace

// Has to run before `OnBegin`, because an action may use `Browser` in its own `OnBegin`. A null
// action is allowed, and each use checks for it.
void ActorBrowserUI::SetParam(std::shared_ptr<ActorBrowserAction> action) {
    Action = std::move(action);
    if (Action) {
        Action->Browser = this;
    }
}

void ActorBrowserUI::DisplayActors(int32_t quality) {
    Node& content = Q<Node>("actor content");
    // The map holds plain pointers to the boxes, so it is emptied together with the nodes they sit
    // on.
    ActorBoxes.clear();
    Quarn::EngineQuarnUtility::ClearChilds(content);
    for (const Hero& hero : HeroesOf(quality)) {
        auto& box = AddChild<ActorBoxUI>(QUI("actor box").Instantiate(content), false);
        ShowHero(box, hero.Sid);
        box.OnClickHook = std::bind_front(&ActorBrowserUI::OnClickActorBox, this);
        ActorBoxes[hero.Sid] = &box;
    }
}

// The list is filled when the preselected tab starts.
void ActorBrowserUI::OnBegin() {
    ActorBoxes.clear();
    Q<FUIButton>("close").AddClickHandleVoid({this, &ActorBrowserUI::CloseSelf});
    Q<Text>("title").SetString(Action ? Action->Title : "");

    auto& tabs = Q<FUIToggleRoot>("quality toggle root");
    tabs.OnSelectEvent.Add({this, &ActorBrowserUI::OnSelectQuality});
    for (const auto& tab : tabs.GetNode().Children()) {
        tab->FindComponentInTree<Text>()->SetString(LabelOfTab(*tab));
    }

    AllModuleDefines::Login().Listen(EventAutoRemoveListener(), this, &ActorBrowserUI::OnPlayerDataChangeData);
    if (Action) {
        Action->OnBegin();
    }
}

void ActorBrowserUI::OnEnd() {
    MainUIScript::OnEnd();
    if (Action) {
        Action->OnEnd();
    }
}

void ActorBrowserUI::OnSelectQuality(FUIToggle& toggle) {
    DisplayActors(QualityOfTab(toggle.GetNode()));
}

void ActorBrowserUI::OnPlayerDataChangeData(const PlayerDataChangeEvent& event) {
    if (event.FieldName != "ActorExps") {
        return;
    }
    // A hero that the current tab filters out has no box and is skipped; its level is computed
    // afresh when a tab that includes it is selected.
    if (const auto shown = ActorBoxes.find(static_cast<uint32_t>(event.NumKey)); shown != ActorBoxes.end()) {
        ShowHero(*shown->second, shown->first);
    }
}

bool ActorBrowserUI::OnClickActorBox(ActorBoxUI& box) {
    // False, also without an action, reports the click as not dealt with.
    return Action && Action->OnClickActorBoxHook(box);
}

} // namespace Game
