#include "screens/Login/RegisterUI.h"

#include "client/login/LoginService.h"
#include "client/net/GameNet.h"
#include "platform/ui/elements/TextField.h"
#include "protocol/messages/UserProto.h"
#include "screens/Screens.h"

namespace Game {

void RegisterUI::OnBegin() {
    Q<FUIButton>("sure").AddClickHandleAsync(this, &RegisterUI::OnClickSure);
}

Task<> RegisterUI::OnClickSure() {
    const UserProto::SetUserInfo info{.Email = Q<TextField>("email").String(), .Tel = Q<TextField>("tel").String()};
    NetResultData<> reply;
    if (!info.Email.empty() || !info.Tel.empty()) {
        reply = co_await GameNet::Req(info).Send(true);
    }
    // First, since a login window that begins again closes the message box.
    Leave();
    if (!reply.IsSuccess()) {
        AllModuleDefines::MsgBox().OpenUI(Quarn::EnumToString(reply.StateCode) + "\n" + reply.Message);
    }
}

void RegisterUI::Leave() {
    if (LoginService::PlayerData() != nullptr) {
        _M->CloseUI(0);
    } else {
        // The link is lost, so no window would follow this one. Beginning again logs in by the token.
        _M->OpenUI();
    }
}

} // namespace Game
