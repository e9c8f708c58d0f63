#include "server/game/AccountRules.h"

#include <algorithm>
#include <limits>
#include <set>

#include "base/text/StringQuarnUtility.h"
#include "base/text/Utf8.h"
#include "battle/actors/BattleActorConfig.h"
#include "battle/core/BattleUtility.h"
#include "protocol/tables/BattleLevelCfg.h"
#include "protocol/tables/ExpLvHelper.h"
#include "protocol/tables/ItemCfg.h"
#include "protocol/tables/LuckBoxCfg.h"
#include "protocol/tables/RewardPoolCfg.h"
#include "server/Refusal.h"
#include "server/Secrets.h"
#include "server/game/Inventory.h"

namespace Game {

using Quarn::Config;
namespace Utf8 = Quarn::Utf8;
using enum ENetStateCode;

namespace {

constexpr int32_t STARTING_PURCHASES = 2;
constexpr int32_t STARTING_PIECES = 2;

// These keep an account well within the 64 KiB that a field of a record can hold.
constexpr int MAX_PREFS = 256;
constexpr size_t MAX_TEXT_SIZE = 128;

constexpr std::string_view REPLACEMENT_CHARACTER = "\uFFFD";

constexpr int32_t DEFEAT = 0;
constexpr int32_t VICTORY = 1;

template <class Row>
const Row& RequireRow(uint32_t sid) {
    const Row* row = Config<Row>::TryGetRef(sid);
    Require(row != nullptr, NotFound);
    return *row;
}

bool IsHero(uint32_t sid) {
    return Battle::BattleUtility::CheckIsHeroActorSid(sid) && Config<Battle::BattleActorConfig>::Contains(sid);
}

/// Gives one piece from each group of the pool, and adds it to `drawn`.
void DrawRewards(PlayerData& player, uint32_t poolSid, std::vector<uint32_t>& drawn) {
    if (poolSid == 0) {
        return;
    }
    for (const uint32_t sid : Config<RewardPoolCfg>::Get(poolSid).CreateRewards()) {
        if (sid != 0) {
            Inventory(player).Give(sid, 1);
            drawn.push_back(sid);
        }
    }
}

void FeedHero(PlayerData& player, uint32_t heroSid, int64_t expPerPiece, int32_t pieces) {
    Require(IsHero(heroSid), NotFound);
    const int32_t* exp = player.ActorExps.Find(heroSid);
    const int32_t needed = ExpLvHelper::GetFullLvNeedExp<ActorExpCfg>(exp != nullptr ? *exp : 0);
    // The last piece may overshoot the top level, but none may be wasted whole.
    Require(expPerPiece * (pieces - 1) < needed, CountError);
    Inventory(player).GiveHeroExp(heroSid, expPerPiece * pieces);
}

void CheckRunes(PlayerData& player, const std::vector<uint32_t>& runes) {
    Require(std::ssize(runes) <= ExpLvHelper::GetConfig<PlayerExpCfg>(player.Exp).RuneCount, CountError);
    for (const uint32_t sid : runes) {
        Require(RequireRow<ItemCfg>(sid).Type == ItemCfg::EType::Rune, TypeError);
        Require(Inventory(player).CountOf(sid) > 0, NotFound);
        Require(std::ranges::count(runes, sid) == 1, AlreadyExists);
    }
}

/// Uses up the account's one claim to report the end of a battle on this level.
void LeaveLevel(Account& account, uint32_t levelSid, bool isVictory) {
    if (account.StartedLevel == levelSid) {
        account.StartedLevel = 0;
        return;
    }
    // The client begins the tutorial by itself, without asking.
    Require(levelSid == AccountRules::TUTORIAL_LEVEL && !account.IsTutorialPaid, AlreadyGet);
    account.IsTutorialPaid = isVictory;
}

} // namespace

// The client puts a refusal's message right after the text of its state, so each message begins a line of its own.
void AccountRules::CheckNewName(std::string_view name) {
    // The rival sees the name at the start of a duel. Bytes that are not UTF-8 have become U+FFFD on the way in.
    Require(Utf8::ReplaceControls(name).find(REPLACEMENT_CHARACTER) == std::string::npos, LoginFailure,
            "\nThe name holds a character that cannot be shown.");
    const std::u32string characters = Utf8::ToUtf32(name);
    // One of these shows what follows it in another order: "gnp.exe" behind one reads "exe.png".
    Require(std::ranges::none_of(characters, Utf8::IsBidiControl), LoginFailure,
            "\nThe name holds a mark that turns the direction of the text.");
    // An invisible end would make a second "admin"; a selector may end it, as it does many an emoji.
    const bool isVisibleAtBothEnds = !characters.empty() && !Utf8::IsInvisible(characters.front()) &&
                                     (!Utf8::IsInvisible(characters.back()) || Utf8::IsSelector(characters.back()));
    Require(isVisibleAtBothEnds, LoginFailure, "\nThe name must begin and end with a character that can be seen.");
}

void AccountRules::CheckNewPassword(std::string_view password) {
    // Without one, anyone could log in under the name; blanks alone, which the masked field hides, are as easily
    // guessed.
    Require(!Quarn::StringQuarnUtility::IsBlank(password), LoginFailure, "\nA new account needs a password.");
}

void AccountRules::GiveStartingKit(PlayerData& player) {
    Inventory inventory(player);
    const auto afford = [&](const AssetCostData& cost) {
        inventory.Give(Inventory::SidOf(cost), int64_t{cost.Count} * STARTING_PURCHASES);
    };
    for (const auto [sid, box] : Config<LuckBoxCfg>::GetIterator()) {
        afford(box.Cost);
    }
    for (const auto [sid, level] : Config<BattleLevelCfg>::GetIterator()) {
        afford(level.Cost);
    }

    std::set<std::string> givenActions;
    bool hasRune = false;
    for (const auto [sid, item] : Config<ItemCfg>::GetIterator()) {
        if (!item.UseActionName.empty() && givenActions.insert(item.UseActionName).second) {
            inventory.Give(sid, STARTING_PIECES);
        } else if (item.Type == ItemCfg::EType::Rune && !std::exchange(hasRune, true)) {
            inventory.Give(sid, 1);
        }
    }
}

void AccountRules::Apply(Account& account, const UserProto::SetUserInfo& request) {
    Require(request.Password.empty(), Failure, "This server does not change passwords.");
    Require(request.Email.size() <= MAX_TEXT_SIZE && request.Tel.size() <= MAX_TEXT_SIZE, CountError);
    account.Email = request.Email;
    account.Tel = request.Tel;
}

void AccountRules::Apply(Account& account, const PlayerProto::CSPlayerPrefs& request) {
    account.Player.Prefs.Add(request.Key, request.Value);
    Require(request.Key.size() <= MAX_TEXT_SIZE && account.Player.Prefs.Count() <= MAX_PREFS, CountError);
}

void AccountRules::Apply(Account& account, const PlayerProto::CSGetLvAward& /*request*/) {
    PlayerData& player = account.Player;
    Require(player.LastGetLvAward < ExpLvHelper::GetLv<PlayerExpCfg>(player.Exp), AlreadyGet);
    ++player.LastGetLvAward;
    Inventory(player).Give(Config<PlayerExpCfg>::Get(player.LastGetLvAward).Award, 1);
}

void AccountRules::Apply(Account& account, const BagProto::Use& request) {
    const ItemCfg& item = RequireRow<ItemCfg>(request.Sid);
    Inventory inventory(account.Player);
    Require(request.Count > 0 && request.Count <= inventory.CountOf(request.Sid), CountError);
    inventory.Pay({AssetCostData::EType::Item, request.Count, request.Sid});

    if (item.UseActionName == ItemCfg::ACTOR_ADD_EXP) {
        FeedHero(account.Player, request.Param1, item.UseActionParam1, request.Count);
    } else {
        Require(item.UseActionName == ItemCfg::ADD_ITEM, TypeError);
        inventory.Give(item.UseActionParam1, int64_t{item.UseActionParam2} * request.Count);
    }
}

LuckBoxProto::Result AccountRules::Apply(Account& account, const LuckBoxProto::Draw& request) {
    const LuckBoxCfg& box = RequireRow<LuckBoxCfg>(request.Sid);
    Inventory(account.Player).Pay(box.Cost);
    LuckBoxProto::Result result;
    for (int draws = std::max<int>(box.Count, 1); draws > 0; --draws) {
        DrawRewards(account.Player, box.RewardPool, result.Items);
    }
    return result;
}

BattleProto::SCStart AccountRules::Apply(Account& account, const BattleProto::CSStart& request) {
    Require(request.Sid != PVP_LEVEL, TypeError, "This level needs an opponent.");
    return {.Sid = request.Sid, .Seed = NewBattleSeed(), .Players = {EnterLevel(account, request)}};
}

BattleProto::SCOver AccountRules::Apply(Account& account, const BattleProto::CSOver& request) {
    const BattleLevelCfg& level = RequireRow<BattleLevelCfg>(request.Sid);
    Require(request.Result == VICTORY || request.Result == DEFEAT, TypeError);
    LeaveLevel(account, request.Sid, request.Result == VICTORY);
    if (request.Result == DEFEAT) {
        return {};
    }

    Inventory inventory(account.Player);
    inventory.Give(ItemSidDefine::Exp, level.RewardPlayerExp);
    for (const uint32_t sid : std::set(request.Heros.begin(), request.Heros.end())) {
        if (IsHero(sid)) {
            inventory.GiveHeroExp(sid, level.RewardActorExp);
        }
    }
    BattleProto::SCOver over;
    DrawRewards(account.Player, level.RewardPool, over.Rewards);
    return over;
}

Battle::BattlePlayerData AccountRules::EnterLevel(Account& account, const BattleProto::CSStart& request) {
    PlayerData& player = account.Player;
    const BattleLevelCfg& level = RequireRow<BattleLevelCfg>(request.Sid);
    CheckRunes(player, request.Runes);
    Inventory(player).Pay(level.Cost);
    account.StartedLevel = request.Sid;

    Battle::BattlePlayerData entrant{.Id = player._id, .Name = player.Name, .Items = request.Runes};
    for (const auto& [heroSid, exp] : player.ActorExps) {
        entrant.ActorLvs[heroSid] = ExpLvHelper::Create<ActorExpCfg>(exp).Lv;
    }
    return entrant;
}

int32_t AccountRules::NewBattleSeed() {
    return static_cast<int32_t>(Secrets::NewTicket() % std::numeric_limits<int32_t>::max());
}

} // namespace Game
