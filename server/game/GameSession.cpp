/*
 * Turns each request of one client into a reply. The two logins are handled first and may suspend
 * while a password is hashed; any other command needs an account and goes through a table to a
 * handler that runs without suspending. Handlers that change an account load a copy, apply the
 * rules, save and commit, then push what changed before the reply is returned. The session's
 * account id and its entry among the online sessions are set together by a login and cleared
 * together by a logout.
 */
#include "server/game/GameSession.h"

#include "protocol/messages/FeedbackProto.h"
#include "protocol/messages/NetUtility.h"
#include "protocol/messages/SetValueBatch.h"
#include "serialization/json/FJson.h"
#include "server/ReadIntact.h"
#include "server/Refusal.h"
#include "server/game/AccountRules.h"

namespace Game {

using enum ENetStateCode;

namespace {

template <class Request>
Request ReadRequest(std::span<const uint8_t> payload, LinkLog& log) {
    std::optional<Request> request = ReadIntact<Request>(payload, [&](const std::string& text) { log.Warn(text); });
    Require(request.has_value(), TypeError);
    return std::move(*request);
}

// The return type of the matching rule picks the branch at compile time: `SetUserInfo` returns
// void and is answered with the bare state, while `Draw` returns a result that goes into the
// reply. A plain `if` would not compile, as a void call cannot be an argument.
template <class Request>
NetPayload ApplyAndAnswer(Account& account, const Request& request) {
    if constexpr (std::is_void_v<decltype(AccountRules::Apply(account, request))>) {
        AccountRules::Apply(account, request);
        return NetUtility::ResponseResult(Success);
    } else {
        return NetUtility::ResponseResult(Success, AccountRules::Apply(account, request), {});
    }
}

} // namespace

// Answers null for a command that is not in the table, which the caller must check before the
// call.
GameSession::Handler GameSession::FindHandler(int32_t cmd) {
    static const std::map<int32_t, Handler> handlers = {
        {CommandId<UserProto::SetUserInfo>(), &GameSession::OnAccountRequest<UserProto::SetUserInfo>},
        {CommandId<PlayerProto::CSPlayerPrefs>(), &GameSession::OnAccountRequest<PlayerProto::CSPlayerPrefs>},
        {CommandId<PlayerProto::CSGetLvAward>(), &GameSession::OnAccountRequest<PlayerProto::CSGetLvAward>},
        {CommandId<BagProto::Use>(), &GameSession::OnAccountRequest<BagProto::Use>},
        {CommandId<LuckBoxProto::Draw>(), &GameSession::OnAccountRequest<LuckBoxProto::Draw>},
        {CommandId<BattleProto::CSStart>(), &GameSession::OnAccountRequest<BattleProto::CSStart>},
        {CommandId<BattleProto::CSOver>(), &GameSession::OnAccountRequest<BattleProto::CSOver>},
        {CommandId<BattleProto::CSMatch>(), &GameSession::OnMatch},
        {CommandId<FeedbackProto::Data>(), &GameSession::OnReport<FeedbackProto::Data>},
        {CommandId<FeedbackProto::RecordException>(), &GameSession::OnReport<FeedbackProto::RecordException>},
    };
    const auto found = handlers.find(cmd);
    return found != handlers.end() ? found->second : nullptr;
}

Task<NetPayload> GameSession::OnRequest(int32_t cmd, std::span<const uint8_t> payload) {
    // Logins come before the check of the account id, which is still 0 for a new link.
    if (cmd == CommandId<UserProto::Login>()) {
        co_return co_await LogIn(mServices.Logins.Login(ReadRequest<UserProto::Login>(payload, Log()), mPeerAddress));
    }
    if (cmd == CommandId<UserProto::SdkLogin>()) {
        co_return co_await LogIn(mServices.Logins.Login(ReadRequest<UserProto::SdkLogin>(payload, Log())));
    }
    Require(mAccountId != 0, NoLogin);
    const Handler handler = FindHandler(cmd);
    Require(handler != nullptr, NotFound, "This server does not know the request.");
    co_return (this->*handler)(payload);
}

// The exchange sets the flag and yields its old value, so a second login during the first is
// refused and leaves the flag set for the one still running.
Task<NetPayload> GameSession::LogIn(Task<PlayerData> attempt) {
    // One at a time, or a single link could queue up hashing for everyone else to wait behind.
    Require(!std::exchange(mIsLoggingIn, true), FrequentOperations);
    PlayerData player;
    // A failed attempt must clear the flag too, or this link could never log in again.
    try {
        player = co_await attempt;
    } catch (const std::exception&) {
        mIsLoggingIn = false;
        throw;
    }
    mIsLoggingIn = false;

    // Leaves the account this link had before. When it logs into the same one again, this also
    // removes its own entry, so it does not find itself below as the earlier session.
    LogOut();
    // `earlier` is a copy, since its `LogOut` erases the map's entry for this account; the entry
    // is made anew below.
    if (const Weak<GameSession> earlier = mServices.Online[player._id]) {
        earlier->LogOut();
        // Its link stays open, under a stranger's limits again: a close could overtake the push, since a client drops
        // what it has not handled yet.
        earlier->ReportLogOut();
        earlier->Push(PlayerProto::Logout{});
    }
    mAccountId = player._id;
    mServices.Online[mAccountId] = this;
    ReportLogIn();
    co_return NetUtility::ResponseResult(Success, std::move(player), {});
}

// Also run by the destructor, so neither the waiting list nor the online map keeps a session that
// is gone. The match is cancelled even if nobody is logged in, which then removes nothing.
void GameSession::LogOut() {
    mServices.Matches.Cancel(*this);
    mServices.Online.erase(std::exchange(mAccountId, 0));
}

template <class Request>
NetPayload GameSession::OnAccountRequest(std::span<const uint8_t> payload) {
    const auto request = ReadRequest<Request>(payload, Log());
    Database::Transaction transaction = mServices.Store.Begin();
    Account account = mServices.Store.Load(mAccountId);
    // Kept from before the rules run, to find what they changed. A refusal thrown by them skips
    // the save, the commit and the pushes.
    const PlayerData before = account.Player;
    NetPayload reply = ApplyAndAnswer(account, request);
    mServices.Store.Save(account);
    transaction.Commit();

    // Follows the commit, so the client hears only of values that were stored.
    PushChanges(before, account.Player);
    return reply;
}

template <class Report>
NetPayload GameSession::OnReport(std::span<const uint8_t> payload) {
    const std::string text = Quarn::FJson::Serialize(ReadRequest<Report>(payload, Log()));
    Database::Transaction transaction = mServices.Store.Begin();
    mServices.Store.AddReport(mAccountId, CommandName<Report>(), text);
    transaction.Commit();
    return NetUtility::ResponseResult(Success);
}

// Success means only that the wish was queued or withdrawn; the start of the match is pushed later
// by the matchmaker.
NetPayload GameSession::OnMatch(std::span<const uint8_t> payload) {
    const auto request = ReadRequest<BattleProto::CSMatch>(payload, Log());
    if (request.IsCancel) {
        mServices.Matches.Cancel(*this);
    } else {
        mServices.Matches.Enqueue(*this, request.StartData);
    }
    return NetUtility::ResponseResult(Success);
}

void GameSession::PushChanges(const PlayerData& before, const PlayerData& after) {
    for (const NetPayload& batch : SetValueBatch::Between(before, after)) {
        Push(CommandId(SetValueBatch::NAME), batch);
    }
}

} // namespace Game
