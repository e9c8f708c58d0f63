/*
 * Keeps a player's currencies and bag items behind one count per sid. Giving and paying both read
 * through `CountOf` and write through `SetCount`, which choose between a currency field and the
 * bag.
 */
#include "server/game/Inventory.h"

#include <algorithm>
#include <limits>

#include "base/time/FTime.h"
#include "server/Refusal.h"

namespace Game {

namespace {

// Limits the gain to the room left, so the sum cannot overflow: 2147483600 raised by 100 gains 47
// and ends at 2147483647. A negative gain adds nothing. The amount must not be negative itself.
int32_t Raised(int32_t amount, int64_t gain) {
    return amount + static_cast<int32_t>(std::clamp<int64_t>(gain, 0, std::numeric_limits<int32_t>::max() - amount));
}

} // namespace

uint32_t Inventory::SidOf(const AssetCostData& cost) {
    switch (cost.Type) {
        case AssetCostData::EType::Gold: return ItemSidDefine::Gold;
        case AssetCostData::EType::Rmb: return ItemSidDefine::Rmb;
        default: return cost.Param;
    }
}

int32_t* Inventory::CurrencyOf(uint32_t sid) const {
    switch (sid) {
        case ItemSidDefine::Gold: return &mPlayer.Gold;
        case ItemSidDefine::Rmb: return &mPlayer.Rmb;
        case ItemSidDefine::Exp: return &mPlayer.Exp;
        default: return nullptr;
    }
}

int32_t Inventory::CountOf(uint32_t sid) const {
    if (const int32_t* currency = CurrencyOf(sid)) {
        return *currency;
    }
    const BagItemData* item = mPlayer.Items.Find(sid);
    return item != nullptr ? item->Count : 0;
}

// An item that falls to 0 leaves the bag. A later change of count keeps `GetTime`, but an item
// used up and gained again gets a new one.
void Inventory::SetCount(uint32_t sid, int32_t count) {
    if (int32_t* currency = CurrencyOf(sid)) {
        *currency = count;
    } else if (count == 0) {
        mPlayer.Items.Remove(sid);
    } else if (BagItemData* item = mPlayer.Items.Find(sid)) {
        item->Count = count;
    } else {
        mPlayer.Items.Add(sid, {.Sid = sid, .Count = count, .GetTime = Quarn::FTime::TimestampUtc()});
    }
}

void Inventory::Give(uint32_t sid, int64_t count) {
    if (sid != 0) {
        SetCount(sid, Raised(CountOf(sid), count));
    }
}

void Inventory::GiveHeroExp(uint32_t heroSid, int64_t exp) {
    // Checked first, so that no entry is added for a hero who gains nothing.
    if (exp > 0) {
        int32_t& total = mPlayer.ActorExps.GetOrAddValueRef(heroSid);
        total = Raised(total, exp);
    }
}

void Inventory::Pay(const AssetCostData& cost) {
    const uint32_t sid = SidOf(cost);
    // A negative price would add to the count. With 50 owned, a price of 50 leaves 0 and a price
    // of 80 is refused before anything changes.
    Require(cost.Count >= 0 && CountOf(sid) >= cost.Count, ENetStateCode::CostFailure);
    SetCount(sid, CountOf(sid) - cost.Count);
}

} // namespace Game
