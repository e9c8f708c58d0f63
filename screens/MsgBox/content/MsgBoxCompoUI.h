#pragma once

#include "screens/MsgBox/MsgBoxContentUI.h"

namespace Battle {
struct BattleActorCompoMemberData;
}

namespace Game {

/// The page of a composition: its members and the bonus of each. In a battle it marks those in the line-up.
class MsgBoxCompoUI : public MsgBoxContentUI {
public:
    uint32_t Sid = 0;

    explicit MsgBoxCompoUI(uint32_t sid) : Sid(sid) {}

    std::string_view AssetName() const override { return "Compo"; }

protected:
    void OnBegin() override;

private:
    void DropEarlierCompoPage();
    void AddMember(const Battle::BattleActorCompoMemberData& member);
};

} // namespace Game
