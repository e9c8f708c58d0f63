#pragma once

#include "screens/battle/BattleFoldOutUI.h"

namespace Battle {
struct CompoRefreshEvent;
}

namespace Game {

/// Lists the compositions of which the player's line-up has a member.
class BattleComposUI final : public BattleFoldOutUI {
public:
    /// One composition's row; a click opens its details.
    class Item final : public UIScript, public IUIScriptParamable<uint32_t> {
    public:
        uint32_t CompoSid = 0;
        std::string Name;
        int32_t MaxMembersCount = 0;

        void SetParam(uint32_t compoSid) override { CompoSid = compoSid; }
        void UpdateProgress(int32_t membersCount);

    protected:
        void OnBegin() override;

    private:
        void OnClick();
    };

    void Refresh();

protected:
    void OnBegin() override;
    UIScript& Rival() const override;

private:
    void OnCompoRefresh(const Battle::CompoRefreshEvent&) { Refresh(); }
};

} // namespace Game
