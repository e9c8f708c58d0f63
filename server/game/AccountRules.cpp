#include "server/game/AccountRules.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "base/text/StringQuarnUtility.h"
#include "base/text/Utf8.h"
#include "battle/actors/BattleActorConfig.h"
#include "battle/core/BattleUtility.h"
#include "battle/scene/BattleSceneData.h"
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
constexpr size_t MAX_KEY_SIZE = 128;
// As the registration panel's fields count, in 16-bit units, so that whatever fits in them is kept.
constexpr size_t MAX_EMAIL_LENGTH = 64;
constexpr size_t MAX_TEL_LENGTH = 24;

constexpr std::string_view REPLACEMENT_CHARACTER = "\uFFFD";

constexpr char32_t TEXT_PRESENTATION_SELECTOR = 0xFE0E;
constexpr char32_t EMOJI_PRESENTATION_SELECTOR = 0xFE0F;
constexpr char32_t BLACK_FLAG = 0x1F3F4;
constexpr char32_t CANCEL_TAG = 0xE007F;
// A symbol of its own that draws as nothing, so it would hide an end as a space does.
constexpr char32_t BRAILLE_BLANK = 0x2800;
// The combining class of the marks that silence a consonant's vowel, after which a joiner chooses how two
// consonants meet.
constexpr uint8_t VIRAMA = 9;

constexpr int32_t DEFEAT = 0;
constexpr int32_t VICTORY = 1;

template <class Row>
const Row& RequireRow(uint32_t sid) {
    const Row* row = Config<Row>::TryGetRef(sid);
    Require(row != nullptr, NotFound);
    return *row;
}

bool Has(char32_t character, UProperty property) {
    return u_hasBinaryProperty(static_cast<UChar32>(character), property) != 0;
}

UBlockCode BlockOf(char32_t character) {
    return ublock_getCode(static_cast<UChar32>(character));
}

bool IsMark(char32_t character) {
    return (U_GET_GC_MASK(static_cast<UChar32>(character)) & U_GC_M_MASK) != 0;
}

/// Has a shape of its own: neither a space nor one of the characters that fonts are to draw as nothing.
bool IsDrawn(char32_t character) {
    return !Has(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) && !Has(character, UCHAR_WHITE_SPACE);
}

/// Whether a variation sequence may begin with `base`: emoji choose between their two looks, ideographs have
/// registered variants, Mongolian letters their positional forms, and the standardised variants are of symbols and
/// a few scripts.
bool TakesSelector(char32_t base, char32_t selector) {
    if (!IsDrawn(base) || IsMark(base)) {
        return false;
    }
    if (selector == TEXT_PRESENTATION_SELECTOR || selector == EMOJI_PRESENTATION_SELECTOR) {
        return Has(base, UCHAR_EMOJI);
    }
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(base), &status);
    switch (BlockOf(selector)) {
        case UBLOCK_VARIATION_SELECTORS_SUPPLEMENT: return Has(base, UCHAR_UNIFIED_IDEOGRAPH);
        case UBLOCK_MONGOLIAN: return script == USCRIPT_MONGOLIAN;
        default:
            return Has(base, UCHAR_UNIFIED_IDEOGRAPH) || Has(base, UCHAR_MATH) || script == USCRIPT_MYANMAR ||
                   script == USCRIPT_PHAGS_PA || script == USCRIPT_MANICHAEAN;
    }
}

/// Whether a joiner or non-joiner next to the character can change how it is drawn: it can join an emoji to the next,
/// choose a letter's form in a script whose letters join, or a conjunct after a virama. Elsewhere, as between two
/// Latin letters, it draws nothing and changes nothing.
bool IsJoinedBy(char32_t character) {
    const auto joining = u_getIntPropertyValue(static_cast<UChar32>(character), UCHAR_JOINING_TYPE);
    return Has(character, UCHAR_EXTENDED_PICTOGRAPHIC) || Has(character, UCHAR_EMOJI_MODIFIER) ||
           (joining != U_JT_NON_JOINING && joining != U_JT_TRANSPARENT) ||
           u_getCombiningClass(static_cast<UChar32>(character)) == VIRAMA;
}

/// The end of the flag's tag sequence that begins at `at`, or `at` itself when there is none: a black flag, the
/// tags of a region's code, and the cancel tag.
size_t EndOfFlag(std::u32string_view characters, size_t at) {
    if (characters[at] != BLACK_FLAG) {
        return at;
    }
    size_t end = at + 1;
    while (end < characters.size() && BlockOf(characters[end]) == UBLOCK_TAGS && characters[end] != CANCEL_TAG &&
           Has(characters[end], UCHAR_EMOJI_COMPONENT)) {
        ++end;
    }
    return end > at + 1 && end < characters.size() && characters[end] == CANCEL_TAG ? end + 1 : at;
}

/// Whether the character at `at` is drawn, or stands where it changes how its neighbours are: a joiner or non-joiner
/// between two drawn characters of which one it can join, or a variation selector after one that has variants.
bool IsInPlace(std::u32string_view characters, size_t at) {
    const char32_t character = characters[at];
    if (Has(character, UCHAR_JOIN_CONTROL)) {
        if (at == 0 || at + 1 == characters.size()) {
            return false;
        }
        // An emoji's selector may come between it and the joiner.
        const size_t before = at > 1 && Has(characters[at - 1], UCHAR_VARIATION_SELECTOR) ? at - 2 : at - 1;
        return IsDrawn(characters[before]) && IsDrawn(characters[at + 1]) &&
               (IsJoinedBy(characters[before]) || IsJoinedBy(characters[at + 1]));
    }
    if (Has(character, UCHAR_VARIATION_SELECTOR)) {
        return at > 0 && TakesSelector(characters[at - 1], character);
    }
    return !Has(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

/// Whether nothing that draws nothing hides in the text: each such character is in its place, and tags only spell
/// the region of a flag.
bool IsEveryIgnorableInItsPlace(std::u32string_view characters) {
    for (size_t at = 0; at < characters.size(); ++at) {
        if (const size_t end = EndOfFlag(characters, at); end != at) {
            at = end - 1;
        } else if (!IsInPlace(characters, at)) {
            return false;
        }
    }
    return true;
}

/// Refuses a text longer than its field in the registration panel, and says which.
void RequireLength(std::string_view text, size_t maxLength, std::string_view what) {
    if (Utf8::Utf16Length(text) > maxLength) {
        throw Refusal(CountError, fmt::format("The {} is longer than {} characters.", what, maxLength));
    }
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
    Require(std::ranges::none_of(characters, [](char32_t character) { return Has(character, UCHAR_BIDI_CONTROL); }),
            LoginFailure, "\nThe name holds a mark that turns the direction of the text.");
    // Anything invisible elsewhere would make a second "admin" that looks like the first.
    Require(IsEveryIgnorableInItsPlace(characters), LoginFailure, "\nThe name holds an invisible character.");
    Require(characters.empty() || !IsMark(characters.front()), LoginFailure,
            "\nThe name must not begin with an accent.");
    const bool isVisibleAtBothEnds = !characters.empty() && IsDrawn(characters.front()) &&
                                     characters.front() != BRAILLE_BLANK &&
                                     !Has(characters.back(), UCHAR_WHITE_SPACE) && characters.back() != BRAILLE_BLANK;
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
    RequireLength(request.Email, MAX_EMAIL_LENGTH, "e-mail address");
    RequireLength(request.Tel, MAX_TEL_LENGTH, "telephone number");
    account.Email = request.Email;
    account.Tel = request.Tel;
}

void AccountRules::Apply(Account& account, const PlayerProto::CSPlayerPrefs& request) {
    account.Player.Prefs.Add(request.Key, request.Value);
    Require(request.Key.size() <= MAX_KEY_SIZE && account.Player.Prefs.Count() <= MAX_PREFS, CountError);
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
    // Only as many heroes fit on the field.
    const Battle::BattleSceneData& scene = RequireRow<Battle::BattleSceneData>(request.Sid);
    const std::vector<uint8_t>& tiles = RequireRow<Battle::BattleSceneMapData>(scene.MapSid).MapTiles;
    Require(std::cmp_less_equal(request.Heros.size(), std::ranges::count(tiles, 0)), CountError,
            "More heroes fought than the field has room for.");
    LeaveLevel(account, request.Sid, request.Result == VICTORY);
    if (request.Result == DEFEAT) {
        return {};
    }

    Inventory inventory(account.Player);
    inventory.Give(ItemSidDefine::Exp, level.RewardPlayerExp);
    // The victory screen shows a line for each hero that fought, two of a kind among them, and each is paid for its
    // line.
    for (const uint32_t sid : request.Heros) {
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
