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
    if (!info.Email.empty() || !info.Tel.empty()) {
        const auto reply = co_await GameNet::Req(info).Send(true);
        if (!reply.IsSuccess()) {
            AllModuleDefines::MsgBox().OpenUI(Quarn::EnumToString(reply.StateCode) + "\n" + reply.Message);
        }
    }
    if (LoginService::PlayerData() != nullptr) {
        _M->CloseUI(0);
    } else {
        // The link is lost, so no window would follow this one. Beginning again logs in by the token.
        _M->OpenUI();
    }
}

} // namespace Game
