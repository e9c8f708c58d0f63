#pragma once

#include <string_view>

#include "protocol/messages/BagProto.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/messages/LuckBoxProto.h"
#include "protocol/messages/PlayerProto.h"
#include "protocol/messages/UserProto.h"
#include "server/accounts/Account.h"

namespace Game {

/// The rules of the meta game: what each request does to an account, and what it is answered with. They know neither
/// links nor storage. One that throws a `Refusal` may leave the account half changed, so callers work on a copy.
class AccountRules {
public:
    static constexpr uint32_t TUTORIAL_LEVEL = 1;
    static constexpr uint32_t PVP_LEVEL = 2;

    /// Refuses a name for a new account that would not show, or would pass for another. The caller has taken the
    /// spaces of any script off its ends. Accounts made earlier keep their names.
    static void CheckNewName(std::string_view name);
    /// Refuses a new account's password that is only white space, of any script.
    static void CheckNewPassword(std::string_view password);

    /// Enough to try everything: each level and each luck box, each kind of item, and a rune.
    static void GiveStartingKit(PlayerData& player);

    static void Apply(Account& account, const UserProto::SetUserInfo& request);
    static void Apply(Account& account, const PlayerProto::CSPlayerPrefs& request);
    static void Apply(Account& account, const PlayerProto::CSGetLvAward& request);
    static void Apply(Account& account, const BagProto::Use& request);
    static LuckBoxProto::Result Apply(Account& account, const LuckBoxProto::Draw& request);
    static BattleProto::SCStart Apply(Account& account, const BattleProto::CSStart& request);
    static BattleProto::SCOver Apply(Account& account, const BattleProto::CSOver& request);

    /// Pays for a level, alone or in a match, and answers what the player brings into its battle.
    static Battle::BattlePlayerData EnterLevel(Account& account, const BattleProto::CSStart& request);

    static int32_t NewBattleSeed();
};

} // namespace Game
