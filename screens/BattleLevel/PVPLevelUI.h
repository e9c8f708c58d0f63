#pragma once

#include "client/panels/UIScript.h"
#include "protocol/messages/BattleProto.h"

namespace Game {

class MsgBoxTextUI;

/// The tab that finds an opponent. A match is wanted for exactly as long as its waiting page is in the message box, and
/// the server's pushes count only then.
class PVPLevelUI : public UIScript {
public:
    static constexpr uint32_t LEVEL_SID = 2;

protected:
    void OnBegin() override;
    void OnEnd() override;

private:
    void ShowRewards();
    Task<> Match();
    /// Whether the server has put the player into its queue. If not, the player has been told why.
    Task<bool> RequestMatch();
    Task<> CancelMatch();
    void OnPressCancel(int32_t button);
    void OfferButton(std::string_view textKey);

    void OnReceiveStart(const BattleProto::SCStart& start);
    void OnReceiveBattleServer(const BattleProto::SCBattleServer& push);

    Weak<MsgBoxTextUI> mWaitingPage;
    /// Its sid is 0 until an opponent is found.
    BattleProto::SCStart mStartData;
};

} // namespace Game
