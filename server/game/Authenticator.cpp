#include "server/game/Authenticator.h"

#include <algorithm>

#include "base/text/Trim.h"
#include "base/text/Utf8.h"
#include "base/time/FTime.h"
#include "server/Refusal.h"
#include "server/game/AccountRules.h"

namespace Game {

using Quarn::Task;
using enum ENetStateCode;

namespace {

constexpr size_t MAX_NAME_LENGTH = 32;
constexpr size_t MAX_USER_ID_SIZE = 256;

} // namespace

// The client puts a refusal's message right after the text of its state, so each message begins a line of its own.
Task<PlayerData> Authenticator::Login(UserProto::Login request, std::string peerAddress) {
    const std::string name(Quarn::Trim(request.Username));
    if (!name.empty()) {
        Require(Quarn::Utf8::Utf16Length(Quarn::Utf8::TrimSpaces(name)) <= MAX_NAME_LENGTH, LoginFailure,
                "\nThe name is too long.");
        co_return co_await LoginByPassword(name, std::move(request.Password), std::move(peerAddress));
    }
    const std::optional<int64_t> accountId = mStore.FindByToken(request.Token);
    Require(accountId.has_value(), LoginFailure);
    // The token stays: were a new one lost with its reply, the player would be left with none.
    co_return Resume(*accountId, std::move(request.Token));
}

Task<PlayerData> Authenticator::Login(UserProto::SdkLogin request) {
    Require(mIsSdkLoginAllowed, LoginFailure, "\nThis server does not take platform logins.");
    Require(!request.UserId.empty() && request.UserId.size() <= MAX_USER_ID_SIZE, LoginFailure);
    const Identity identity{Identity::EKind::SdkUser, request.UserId};
    if (const auto known = mStore.Find(identity)) {
        co_return Resume(known->AccountId, Secrets::NewToken());
    }
    // The platform chose the name, so it is made safe to show rather than refused.
    co_return Register(identity, {},
                       Quarn::Utf8::Utf16Slice(Quarn::Utf8::ReplaceControls(request.Name), 0, MAX_NAME_LENGTH));
}

Task<PlayerData> Authenticator::LoginByPassword(std::string typed, std::string password, std::string peerAddress) {
    // A space of any script at either end is no part of a name, as the ASCII blanks never were. Names were once
    // trimmed of those alone, so whoever has an account under the name as typed keeps it.
    const std::string trimmed = Quarn::Utf8::TrimSpaces(typed);
    const std::string name = trimmed != typed && mStore.Find({Identity::EKind::Username, typed}) ? typed : trimmed;
    const Identity identity{Identity::EKind::Username, name};
    // A name that shows as a known one is that account's, however its letters were typed: two would look the same.
    std::optional<AccountStore::Credentials> known = mStore.Find(identity);
    if (!known) {
        known = mStore.FindAlike(identity);
    }
    if (!known) {
        // Accounts made earlier still get in with what these refuse.
        AccountRules::CheckNewName(name);
        AccountRules::CheckNewPassword(password);
        const Secrets::Hash hash = co_await mPasswords.Hash(peerAddress, password);
        // Someone else may have taken the name meanwhile.
        known = mStore.FindAlike(identity);
        if (!known) {
            co_return Register(identity, hash, name);
        }
    }
    Require(co_await mPasswords.Verify(peerAddress, password, known->PasswordHash), PasswordFailure);
    co_return Resume(known->AccountId, Secrets::NewToken());
}

PlayerData Authenticator::Register(const Identity& identity, const Secrets::Hash& passwordHash, std::string name) {
    Database::Transaction transaction = mStore.Begin();
    Account account;
    PlayerData& player = account.Player;
    player._id = mStore.Add(identity, passwordHash);
    player.Name = std::move(name);
    player.RegisterTime = player.LastLoginTime = Quarn::FTime::TimestampUtc();
    AccountRules::GiveStartingKit(player);
    mStore.Save(account);

    player.Token = Secrets::NewToken();
    mStore.SetToken(player._id, player.Token);
    transaction.Commit();
    return player;
}

PlayerData Authenticator::Resume(int64_t accountId, std::string token) {
    Database::Transaction transaction = mStore.Begin();
    Account account = mStore.Load(accountId);
    PlayerData& player = account.Player;
    // Equal times tell the client that this is the first login.
    player.LastLoginTime = std::max(Quarn::FTime::TimestampUtc(), player.RegisterTime + 1);
    mStore.Save(account);

    player.Token = std::move(token);
    mStore.SetToken(accountId, player.Token);
    transaction.Commit();
    return player;
}

} // namespace Game
