/*
 * Opens the page of a clicked hero with buttons that spend experience items on it. A button only
 * sends a use request; level and item count change later, when the player data event comes in.
 * That event then takes the buttons off the open page if feeding is no longer possible, and tells
 * the new progress. The request and the listener both go through `Browser`, so it must be set
 * before `OnBegin`.
 */
#include "screens/ActorBrowser/ActorBrowserAddExpAction.h"

#include <limits>

#include "base/math/Arithmetic.h"
#include "client/login/LoginService.h"
#include "client/net/GameNet.h"
#include "protocol/messages/BagProto.h"
#include "protocol/tables/ExpLvHelper.h"
#include "protocol/tables/ItemCfg.h"
#include "screens/ActorBrowser/ActorBrowserUI.h"
#include "screens/MsgBox/MsgBoxUI.h"
#include "screens/MsgBox/content/MsgBoxActorUI.h"
#include "screens/Screens.h"
#include "screens/SmallTips/SmallTipsUI.h"
#include "screens/boxes/ActorBoxUI.h"
#include "screens/boxes/Holdings.h"

namespace Game {
namespace {

// Index into the `Btns` set in `OnClickActorBoxHook`; the single use has to stay first there.
constexpr int32_t USE_ONE_BUTTON = 0;

// Null when no message box is open or when it shows some other content.
MsgBoxActorUI* ShownHeroPage() {
    const MsgBoxUI* const box = AllModuleDefines::MsgBox().UI();
    return box != nullptr ? dynamic_cast<MsgBoxActorUI*>(box->Content.get()) : nullptr;
}

/// The hero's page covers the box that shows its level.
void TellProgress(uint32_t actorSid) {
    const auto exp = ExpLvHelper::Create<ActorExpCfg>(Holdings::ActorExp(actorSid));
    SmallTipsUI::Show(exp.IsFullLv() ? Lang::Get("actorExpFull", exp.Lv)
                                     : Lang::Get("actorExpProgress", exp.Lv, exp.CurrentExp, exp.UpgradeExp));
}

} // namespace

bool ActorBrowserAddExpAction::CheckItemValid() const {
    return Holdings::ItemCount(ExpItemSid) > 0;
}

// A hero without an entry in `ActorExps` counts as not full, and so can be fed.
bool ActorBrowserAddExpAction::CheckIsFullLv(uint32_t actorSid) {
    const PlayerData* const player = LoginService::PlayerData();
    const int32_t* const exp = player != nullptr ? player->ActorExps.Find(actorSid) : nullptr;
    return exp != nullptr && ExpLvHelper::Create<ActorExpCfg>(*exp).IsFullLv();
}

void ActorBrowserAddExpAction::OnBegin() {
    AllModuleDefines::Login().Listen(Browser->EventAutoRemoveListener(), this,
                                     &ActorBrowserAddExpAction::OnPlayerDataChangeData,
                                     std::numeric_limits<int32_t>::min());
}

bool ActorBrowserAddExpAction::OnClickActorBoxHook(ActorBoxUI& box) {
    const auto page = std::make_shared<MsgBoxActorUI>(box.Sid);
    if (CanFeed(box.Sid)) {
        page->Btns = {Lang::GetConcat("use", "once"), Lang::GetConcat("use", "all")};
    }
    // The page may outlive the action, so the hook holds it weakly and copies the sid rather than
    // keeping the box.
    page->OnClickBtnHook = [action = Weak<ActorBrowserAddExpAction>(this), sid = box.Sid](int32_t button, auto&) {
        if (!action) {
            return false;
        }
        action->Feed(sid, button);
        return true;
    };
    AllModuleDefines::MsgBox().OpenUI(page);
    return true;
}

int32_t ActorBrowserAddExpAction::UsefulCount(uint32_t actorSid) const {
    const uint32_t expPerPiece = Quarn::Config<ItemCfg>::Get(ExpItemSid).UseActionParam1;
    if (expPerPiece == 0) {
        return 0;
    }
    const int32_t needed = ExpLvHelper::GetFullLvNeedExp<ActorExpCfg>(Holdings::ActorExp(actorSid));
    // Rounds up so that the last piece still reaches the top level: 250 missing at 100 a piece
    // gives 3, or 2 if the bag holds only 2. At the top level the result is 0 or less, which
    // `Feed` drops.
    const auto pieces = Quarn::CeilToInt<int32_t>(static_cast<float>(needed) / static_cast<float>(expPerPiece));
    return std::min(pieces, Holdings::ItemCount(ExpItemSid));
}

void ActorBrowserAddExpAction::Feed(uint32_t actorSid, int32_t button) {
    const int32_t count = button == USE_ONE_BUTTON ? 1 : UsefulCount(actorSid);
    if (count > 0) {
        const BagProto::Use use{.Sid = ExpItemSid, .Count = count, .Param1 = actorSid};
        Browser->Tasks().Start(GameNet::Req(use).Send(true));
    }
}

void ActorBrowserAddExpAction::OnPlayerDataChangeData(const PlayerDataChangeEvent& event) {
    const bool isExp = event.FieldName == "ActorExps";
    MsgBoxActorUI* const page = ShownHeroPage();
    // A change of the items matters too, since the last piece may be gone.
    if (page == nullptr || !(isExp || event.FieldName == "Items")) {
        return;
    }
    if (!CanFeed(page->Sid)) {
        page->Btns.clear();
    }
    page->MsgBox().RefreshButtons();
    if (isExp && event.NumKey == page->Sid) {
        TellProgress(page->Sid);
    }
}

} // namespace Game
