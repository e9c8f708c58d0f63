#pragma once

#include "battle/players/BattleActorCompoData.h"
#include "client/panels/UIScript.h"
#include "platform/scene/Handler.h"

namespace Game {

struct BattleActorCardParams {
    /// 0 for no hero.
    uint32_t ActorSid = 0;
    bool IsDisableClick = false;
    /// In place of the card's own click, which opens the hero's page.
    Handler<FUIClickable&> OnClick;
};

/// A hero's picture in the frame of its quality, with name, job, skill and compositions. It needs no battle. Its layout
/// is the piece `ActorCard`.
class BattleActorCardUI final : public UIScript, public IUIScriptParamable<BattleActorCardParams> {
public:
    using Params = BattleActorCardParams;

    Params P;

    void SetParam(Params param) override { P = std::move(param); }
    /// Draws the hero that `P` names now.
    void RefreshData();

protected:
    void OnBegin() override;

private:
    void ShowFirstSkill(const std::vector<uint32_t>& skills);
    void ShowCompositions();
    void OnClick(FUIClickable&);
};

/// The label of one composition on a hero's card. A click opens the composition's page.
class BattleActorCompoEntryUI final : public UIScript,
                                      public IUIScriptParamable<Battle::BattleActorCompoFinder::CompoData> {
public:
    using Params = Battle::BattleActorCompoFinder::CompoData;

    Params P;

    void SetParam(Params param) override { P = param; }

protected:
    void OnBegin() override;

private:
    void OnClick();
};

} // namespace Game
