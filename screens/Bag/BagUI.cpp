/*
 * Shows a box for each item that passes the type filter and offers to use the clicked one. An
 * experience item leads to the hero browser, and other usable items to a message box whose answer
 * becomes a use request. Sending a request leaves the boxes alone; they change when the player
 * data event arrives. `mItemBoxes` mirrors the container and also decides whether the empty hint
 * shows, so both must change together.
 */
#include "screens/Bag/BagUI.h"

#include "base/logging/FDebug.h"
#include "client/login/LoginService.h"
#include "client/net/GameNet.h"
#include "engine/EngineQuarnUtility.h"
#include "engine/ui/FUIToggle.h"
#include "protocol/messages/BagProto.h"
#include "screens/ActorBrowser/ActorBrowserAddExpAction.h"
#include "screens/MsgBox/content/MsgBoxItemShowUI.h"
#include "screens/Screens.h"
#include "screens/boxes/Holdings.h"
#include "screens/boxes/ItemBoxUI.h"
#include "screens/boxes/PlayerAssetInfoUI.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using Quarn::Config;

// Index into the `Btns` set in `OfferUse`, where the single use comes first.
constexpr int32_t USE_ONE_BUTTON = 0;

void ChooseHeroFor(const ItemCfg& item) {
    const std::shared_ptr<ActorBrowserAction> action = std::make_shared<ActorBrowserAddExpAction>(item.Sid);
    action->Title = Lang::Get("use") + " " + item.Name;
    AllModuleDefines::ActorBrowser().OpenUI(action);
}

} // namespace

void BagUI::RefreshItems(ItemCfg::EType type) {
    // Drops the plain pointers along with the boxes they point to, so that a later event cannot
    // find an old one.
    mItemBoxes.clear();
    Quarn::EngineQuarnUtility::ClearChilds(Q<Node>("item container"));
    if (const PlayerData* const player = LoginService::PlayerData()) {
        for (const auto& [key, item] : player->Items) {
            if (type == ItemCfg::EType::None || Config<ItemCfg>::Get(key).Type == type) {
                AddItemBox(item.Sid, item.Count);
            }
        }
    }
    // Runs without player data as well, and then shows the hint, as no box was added.
    RefreshEmptyHint();
}

void BagUI::OnBegin() {
    AddChild<PlayerAssetInfoUI>(QUI("playerAsset"));
    Q<FUIButton>("close").AddClickHandleVoid({this, &BagUI::CloseSelf});
    AllModuleDefines::Login().Listen(EventAutoRemoveListener(), this, &BagUI::OnPlayerDataChangeData);
    Q<FUIToggleRoot>("types").OnSelectEvent.Add({this, &BagUI::OnSelectDisplayType});
    RefreshItems(ItemCfg::EType::None);
}

void BagUI::OnSelectDisplayType(FUIToggle& toggle) {
    const std::string& name = toggle.GetNode().Name();
    // The name of the toggle's node has to spell a value of the enum: a node "Rune" shows the
    // runes, and "None" shows everything.
    const auto type = Quarn::ParseEnum<ItemCfg::EType>(name);
    FDebug::Assert(type.has_value(), "not found type: " + name);
    RefreshItems(*type);
}

void BagUI::OnPlayerDataChangeData(const PlayerDataChangeEvent& event) {
    if (event.FieldName != "Items") {
        return;
    }
    const auto sid = static_cast<uint32_t>(event.NumKey);
    // The event only tells which item changed, so the count is read from the holdings. A count of
    // 0 means that the item is gone and its box must go too.
    const int32_t count = Holdings::ItemCount(sid);
    const auto shown = mItemBoxes.find(sid);
    if (shown == mItemBoxes.end()) {
        // What has just arrived is shown whatever the filter.
        if (count > 0) {
            AddItemBox(sid, count);
        }
    } else if (count > 0) {
        shown->second->SetData(sid, count);
    } else {
        shown->second->End(0);
        // Without this the map would keep a pointer to an ended box, and the empty hint would not
        // appear after the last item.
        mItemBoxes.erase(shown);
    }
    RefreshEmptyHint();
}

void BagUI::AddItemBox(uint32_t sid, int32_t count) {
    auto& box = AddChild<ItemBoxUI>(QUI("item").Instantiate(Q<Node>("item container")), false);
    box.SetData(sid, count);
    box.Q<Text>("name").SetString(Config<ItemCfg>::Get(sid).Name);
    box.OnClickHook = std::bind_front(&BagUI::OnClickBoxItem, this);
    mItemBoxes[sid] = &box;
}

void BagUI::RefreshEmptyHint() {
    Q<Node>("empty hint").SetActive(mItemBoxes.empty());
}

bool BagUI::OnClickBoxItem(ItemBoxUI& box) {
    const ItemCfg& item = Config<ItemCfg>::Get(box.Sid);
    if (item.UseActionName.empty()) {
        // Reports the click as not dealt with, since there is no use to offer.
        return false;
    }
    if (item.UseActionName == ItemCfg::ACTOR_ADD_EXP) {
        ChooseHeroFor(item);
    } else {
        OfferUse(box.Sid, box.Count);
    }
    return true;
}

void BagUI::OfferUse(uint32_t sid, int32_t count) {
    const auto page = std::make_shared<MsgBoxItemShowUI>();
    page->SetData(sid, count);
    if (count > 1) {
        page->Btns = {Lang::GetConcat("use", "once"), Lang::GetConcat("use", "all")};
    } else {
        // The only button has index 0, so it too asks for a single piece.
        page->Btns = {Lang::Get("use")};
    }
    page->OnClose = [bag = Weak<BagUI>(this), sid](int32_t button) {
        if (bag) {
            // The count for "all" is read when the page closes, not when it opened: if 5 pieces
            // have become 3 meanwhile, 3 are requested.
            const BagProto::Use use{.Sid = sid, .Count = button == USE_ONE_BUTTON ? 1 : Holdings::ItemCount(sid)};
            bag->Tasks().Start(GameNet::Req(use).Send(true));
        }
    };
    AllModuleDefines::MsgBox().OpenUI(page);
}

} // namespace Game
