#pragma once

#include <map>

#include "client/panels/MainUIScript.h"
#include "screens/ActorBrowser/ActorBrowserAction.h"

namespace Game {

struct PlayerDataChangeEvent;

/// Every hero of the game with its level, by quality. The action that the window is opened with decides what a click
/// does; without one, a click shows the hero's page.
class ActorBrowserUI : public MainUIScript, public IUIScriptParamable<std::shared_ptr<ActorBrowserAction>> {
public:
    std::shared_ptr<ActorBrowserAction> Action;
    /// By hero sid.
    std::map<uint32_t, ActorBoxUI*> ActorBoxes;

    void SetParam(std::shared_ptr<ActorBrowserAction> action) override;
    /// A negative quality shows all heroes, the best first.
    void DisplayActors(int32_t quality);

protected:
    void OnBegin() override;
    void OnEnd() override;

private:
    void OnSelectQuality(FUIToggle& toggle);
    void OnPlayerDataChangeData(const PlayerDataChangeEvent& event);
    bool OnClickActorBox(ActorBoxUI& box);
};

} // namespace Game
