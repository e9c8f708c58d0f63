/*
 * Answers from the logged-in player's data, fetched again on each call, and turns a missing player
 * or a missing entry into 0. ToPay and CurrencyOf branch on the cost's type in the same way, so an
 * amount and its icon belong together.
 */
#include "screens/boxes/Holdings.h"

#include "client/login/LoginService.h"
#include "protocol/tables/CellValues.h"

namespace Game {

int32_t Holdings::ItemCount(uint32_t sid) {
    const PlayerData* const player = LoginService::PlayerData();
    const BagItemData* const item = player != nullptr ? player->Items.Find(sid) : nullptr;
    return item != nullptr ? item->Count : 0;
}

int32_t Holdings::ActorExp(uint32_t sid) {
    const PlayerData* const player = LoginService::PlayerData();
    const int32_t* const exp = player != nullptr ? player->ActorExps.Find(sid) : nullptr;
    return exp != nullptr ? *exp : 0;
}

int32_t Holdings::ToPay(const AssetCostData& cost) {
    if (cost.Type == AssetCostData::EType::Item) {
        return ItemCount(cost.Param);
    }
    const PlayerData* const player = LoginService::PlayerData();
    if (player == nullptr) {
        return 0;
    }
    // Whatever is neither item nor gold counts as Rmb, here and in CurrencyOf, so a new type needs
    // a branch in both.
    return cost.Type == AssetCostData::EType::Gold ? player->Gold : player->Rmb;
}

uint32_t Holdings::CurrencyOf(const AssetCostData& cost) {
    if (cost.Type == AssetCostData::EType::Item) {
        return cost.Param;
    }
    return cost.Type == AssetCostData::EType::Gold ? ItemSidDefine::Gold : ItemSidDefine::Rmb;
}

} // namespace Game
