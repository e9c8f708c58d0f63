/*
 * Runs the rules of logging in against a real server: who registers, who gets in again, and what
 * is refused with which words. Settings take effect through Restart, which keeps the accounts in
 * the database but needs clients to be connected anew. AddOlderAccounts writes accounts straight
 * into that database, past the checks of a login, so that tests can show that rules for new names
 * leave existing players alone. LogIn with only a name sends the password "secret", which is why
 * accounts made with that password open to it. An account whose last login equals its registration
 * was made by that very login.
 */
#include <set>
#include <span>
#include <vector>

#include "base/text/Utf8.h"
#include "protocol/messages/PlayerProto.h"
#include "protocol/messages/UserProto.h"
#include "server/accounts/AccountStore.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/Hex.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RawSocket.h"

namespace {

using namespace Game;
using namespace Testing;
using enum ENetStateCode;

class Login : public ServerFixture {
protected:
    /// As an older server made them, with what it let through and without their composed names.
    void AddOlderAccounts(std::span<const std::pair<std::string, std::string>> namesAndPasswords) {
        // The server goes first, so that the store below has the database to itself.
        Server.reset();
        std::vector<int64_t> ids;
        {
            AccountStore store(Settings.Database);
            Database::Transaction transaction = store.Begin();
            for (const auto& [name, password] : namesAndPasswords) {
                Account account;
                account.Player._id = store.Add({Identity::EKind::Username, name}, Secrets::HashPassword(password, 1));
                // The name is kept exactly as given: no trimming, composing or refusing happens on
                // this way in.
                account.Player.Name = name;
                store.Save(account);
                ids.push_back(account.Player._id);
            }
            transaction.Commit();
        }
        // The store is gone by now, as its block has ended; this second connection is for what the
        // store itself would not do.
        Database database(Settings.Database);
        for (const int64_t id : ids) {
            // Store.Add may have noted a composed form of the name. Without that row the account
            // looks as if it had been made before such forms were kept.
            database.Run("DELETE FROM composed_names WHERE account = ?", id);
        }
        // Clients connected before this call belong to the server that was ended, so callers
        // connect again.
        Restart();
    }
};

TEST_F(Login, AnUnknownNameRegistersAndOnlyItsPasswordOrTokenGetsInAgain) {
    TestClient& client = Connect();
    // Before any login even a harmless question is answered with NoLogin.
    EXPECT_EQ(client.Ask(PlayerProto::CSGetLvAward{}).StateCode, NoLogin);
    ASSERT_EQ(client.LogIn(" Ann'; DROP TABLE accounts --"), Success);
    const PlayerData first = client.Player;
    // The leading space is trimmed and the rest is stored as plain text, quote and semicolon
    // included.
    EXPECT_EQ(first.Name, "Ann'; DROP TABLE accounts --");
    EXPECT_EQ(first.LastLoginTime, first.RegisterTime);

    // The hash of the first login was made at another cost. That the password still gets in below
    // shows that a change of this setting does not shut out existing accounts.
    Settings.ScryptCost = 2;
    Restart();
    TestClient& again = Connect();
    // A valid token does not make up for a wrong password: once a name is given, the password
    // decides.
    EXPECT_EQ(again.LogIn(first.Name, "wrong", first.Token), PasswordFailure);
    EXPECT_EQ(again.LogIn("", "", "unknown"), LoginFailure);
    EXPECT_EQ(again.LogIn("", "", ""), LoginFailure);
    EXPECT_EQ(again.LogIn(std::string(33, 'x')), LoginFailure);
    // None of the refusals above left the link half logged in.
    EXPECT_EQ(again.Ask(PlayerProto::CSGetLvAward{}).StateCode, NoLogin);

    ASSERT_EQ(again.LogIn("", "", first.Token), Success);
    EXPECT_EQ(again.Player._id, first._id);
    // A login by token keeps the token, whereas the login by password further down replaces it.
    EXPECT_EQ(again.Player.Token, first.Token);
    EXPECT_GT(again.Player.LastLoginTime, first.RegisterTime);

    ASSERT_EQ(again.LogIn(first.Name), Success);
    EXPECT_EQ(again.LogIn("", "", first.Token), LoginFailure) << "a password login voids the old token";
    // Logging in again on the same link is no second login elsewhere, so no Logout is pushed to
    // it.
    EXPECT_TRUE(again.Pushes.empty());
}

TEST_F(Login, ANewNameNeedsAPasswordWhileAnAccountMadeWithoutOneStillGetsIn) {
    TestClient& client = Connect();
    // Blank goes beyond ASCII: the last entry consists of an ideographic space and a no-break
    // space.
    for (const char* blank : {"", "   ", " \t\n", "\u3000\u00A0"}) {
        const NetResultData<> refused = client.Ask(UserProto::Login{.Username = "Ann", .Password = blank});
        EXPECT_EQ(refused.StateCode, LoginFailure) << '"' << blank << '"';
        EXPECT_NE(refused.Message.find("needs a password"), std::string::npos) << refused.Message;
    }
    ASSERT_EQ(client.LogIn("Ann"), Success);
    // Had one of the refused tries registered "Ann", this login would have found the account, and
    // its last login would be later than its registration.
    EXPECT_EQ(client.Player.LastLoginTime, client.Player.RegisterTime) << "the refusals made no account";

    // Blank passwords that a new name may no longer have. They must be sent as they are, so
    // "guess" fails for both accounts.
    const std::pair<std::string, std::string> olderAccounts[] = {{"Bob", ""}, {"Cy", "  "}};
    AddOlderAccounts(olderAccounts);
    TestClient& again = Connect();
    for (const auto& [name, password] : olderAccounts) {
        EXPECT_EQ(again.LogIn(name, "guess"), PasswordFailure);
        ASSERT_EQ(again.LogIn(name, password), Success) << name;
        EXPECT_EQ(again.Player.Name, name);
        EXPECT_EQ(again.LogIn("", "", again.Player.Token), Success);
    }
}

TEST_F(Login, ANewNameMustBeTextOnOneLineWhileAnOlderOneStillGetsIn) {
    using namespace std::string_literals;
    const std::string older = "Ann\nBob";
    TestClient& client = Connect();
    // The s suffix keeps the zero byte inside its name: as a plain literal that entry would end
    // after the "A" and be a name like any other.
    for (const std::string& name :
         {older, "Ann\xFF"s, "A\0n"s, "A\tn"s, "A\xC2\x85n"s, "Ann\xE2\x80\xA8"s, "\xC0\x80"s}) {
        const NetResultData<> refused = client.Ask(UserProto::Login{.Username = name, .Password = "secret"});
        EXPECT_EQ(refused.StateCode, LoginFailure) << ToHex(Quarn::Utf8::Bytes(name));
        EXPECT_NE(refused.Message.find("cannot be shown"), std::string::npos) << refused.Message;
    }

    // Set before the older accounts are added, since adding them restarts the server, and that is
    // when the setting takes effect.
    Settings.IsSdkLoginAllowed = true;
    const std::pair<std::string, std::string> olderAccounts[] = {{older, "secret"}};
    AddOlderAccounts(olderAccounts);
    TestClient& again = Connect();
    ASSERT_EQ(again.LogIn(older), Success);
    EXPECT_EQ(again.Player.Name, older);
    const UserProto::SdkLogin platform{.UserId = "7", .Name = "Nick\r\nname\xFF"};
    // A platform's name is mended instead of refused, as the player cannot choose another here.
    // The carriage return, the line feed and the broken byte each become one U+FFFD.
    EXPECT_EQ(again.Ask<PlayerData>(platform).Data.Name, "Nick\uFFFD\uFFFDname\uFFFD");
}

TEST_F(Login, ANewNameMayNeitherHideNorPassForAnotherWhileAnOlderOneStillGetsIn) {
    TestClient& client = Connect();
    ASSERT_EQ(client.LogIn("admin", "admin's"), Success);
    // Kept to tell whether later logins reach this account or only one that looks like it.
    const int64_t admin = client.Player._id;
    // Spaces of any script at either end are no part of a name, as the ASCII ones never were.
    EXPECT_EQ(client.LogIn("\u00A0admin\u00A0"), PasswordFailure);
    // The right password with other spaces around the name opens the same account, where the line
    // above showed that the default password does not.
    ASSERT_EQ(client.LogIn("\u3000admin\u2003", "admin's"), Success);
    EXPECT_EQ(client.Player._id, admin);

    // Each of these shows as "admin", or as nothing.
    const std::pair<std::string, std::string> refused[] = {
        {"admin\u202Egnp.exe", "direction"},
        {"\u2067admin", "direction"},
        {"\u00A0\u00A0", "begin and end"},
        {"admin\u2800", "begin and end"},
        {"\u200B\u200B", "invisible"},
        {"ad\u200Bmin", "invisible"},
        {"ad\u00ADmin", "invisible"},
        {"ad\u2062min", "invisible"},
        {"\uFEFFadmin", "invisible"},
        {"\u2060admin", "invisible"},
        {"\u3164", "invisible"},
        {"ad\u115Fmin", "invisible"},
        {"\uFE0F", "invisible"},
        {"admin\uFE0F", "invisible"},
        {"admin\uFE00", "invisible"},
        {"admin\U000E0100", "invisible"},
        {"admin\u180B", "invisible"},
        {"admin\U000E007F", "invisible"},
        {"admin\U000E0061\U000E0062", "invisible"},
        {"\U0001F3F4\U000E0067\U000E0062", "invisible"},
        {"admin\u200D\uFE0F", "invisible"},
        {"admin\u200D", "invisible"},
        {"\u200Cadmin", "invisible"},
        {"ad\u200Dmin", "invisible"},
        {"ad\u200Cmin", "invisible"},
        {"\u0301admin", "accent"},
        {"\u0301\u0301", "accent"},
    };
    // The reply must name the matching reason, not just fail. Otherwise a name refused for some
    // other cause would pass here unnoticed.
    for (const auto& [name, why] : refused) {
        const NetResultData<> reply = client.Ask(UserProto::Login{.Username = name, .Password = "secret"});
        EXPECT_EQ(reply.StateCode, LoginFailure) << ToHex(Quarn::Utf8::Bytes(name));
        EXPECT_NE(reply.Message.find(why), std::string::npos) << ToHex(Quarn::Utf8::Bytes(name)) << reply.Message;
    }

    // Names as players type them in their own languages, with the selectors, joiners and tags of emoji among them.
    for (const std::string name : {"Zoë", "李雷", "Åsa", "می\u200Cخواهم", "👩\u200D🚀", "ශ්\u200Dරී", "Ann\u2764\uFE0F",
                                   "\u2764\uFE0F\u200D🔥", "1\uFE0F\u20E3", "\u845B\U000E0100",
                                   "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"}) {
        ASSERT_EQ(client.LogIn(name), Success) << ToHex(Quarn::Utf8::Bytes(name));
        // The name is kept with its joiners, selectors and tags, so passing the check does not
        // mean being stripped.
        EXPECT_EQ(client.Player.Name, name);
        // Each name made an account of its own and was not taken for one of the earlier names.
        EXPECT_EQ(client.Player.LastLoginTime, client.Player.RegisterTime) << name;
    }
    ASSERT_EQ(client.LogIn("\u00A0Ann Lee\u3000"), Success);
    EXPECT_EQ(client.Player.Name, "Ann Lee");
    // Composed, it is the name of an account already: that account's.
    ASSERT_EQ(client.LogIn("Åsa"), Success);
    const int64_t asa = client.Player._id;
    // PasswordFailure is the proof that the account of "Zoë" was found: a name that was new would
    // have registered with any password.
    EXPECT_EQ(client.LogIn("Zoe\u0308", "guess"), PasswordFailure);
    ASSERT_EQ(client.LogIn("A\u030Asa"), Success);
    EXPECT_EQ(client.Player._id, asa);
    // The account keeps the spelling it was registered with, not the one typed this time.
    EXPECT_EQ(client.Player.Name, "Åsa");

    const std::pair<std::string, std::string> olderAccounts[] = {
        {"admin\u202Egnp.exe", "secret"}, {"\u200B\u200B", "secret"},      {"admin\uFE0F", "secret"},
        {"\u0301\u0301", "secret"},       {"\u00A0admin\u00A0", "secret"}, {"Rene\u0301", "secret"}};
    AddOlderAccounts(olderAccounts);
    TestClient& again = Connect();
    for (const auto& [name, password] : olderAccounts) {
        ASSERT_EQ(again.LogIn(name, password), Success) << ToHex(Quarn::Utf8::Bytes(name));
        EXPECT_EQ(again.Player.Name, name);
        EXPECT_NE(again.Player._id, admin);
    }
    const int64_t rene = again.Player._id;
    ASSERT_EQ(again.LogIn("René"), Success);
    EXPECT_EQ(again.Player._id, rene) << "an older name is found composed too";
}

TEST_F(Login, SecretsAreNeitherStoredNorLogged) {
    // Made before the client connects, so that the whole exchange is captured.
    const LogCapture log;
    const std::string password = "correct horse battery";
    TestClient& client = Connect();
    ASSERT_EQ(client.LogIn("Annabel", password), Success);
    // The first login registers and the second one checks the password, so both ways are covered,
    // and the token looked for below is the later one.
    ASSERT_EQ(client.LogIn("Annabel", password), Success);
    ASSERT_TRUE(client.Ask(PlayerProto::CSGetLvAward{}).IsSuccess());

    // With SQLite's write-ahead log, recent changes may not be in the main file yet, so both files
    // are searched.
    const std::string stored = Data.Read("accounts.db") + Data.Read("accounts.db-wal");
    // Guards the search itself: if the name were not found either, the absence of the secrets
    // would prove nothing.
    ASSERT_NE(stored.find("Annabel"), std::string::npos);
    for (const std::string& secret : {password, client.Player.Token}) {
        EXPECT_EQ(stored.find(secret), std::string::npos);
        EXPECT_FALSE(log.Contains(secret));
    }
}

TEST_F(Login, ASecondLoginEndsTheFirst) {
    TestClient& first = LoggedIn("Ann");
    TestClient& second = LoggedIn("Ann");
    EXPECT_EQ(first.NextPush().Cmd, CommandId<PlayerProto::Logout>());
    EXPECT_EQ(first.Ask(PlayerProto::CSGetLvAward{}).StateCode, NoLogin);
    first.Link.Close();
    // The end of the replaced link must not end the session that took its place.
    EXPECT_EQ(second.Ask(PlayerProto::CSGetLvAward{}).StateCode, Success);

    // A third login still finds the second one to end, so the account was not forgotten when the
    // first link closed.
    LoggedIn("Ann");
    EXPECT_EQ(second.NextPush().Cmd, CommandId<PlayerProto::Logout>());
}

TEST_F(Login, OfTwoWhoRegisterOneNameAtOnceOnlyOneGetsIt) {
    TestClient& one = Connect();
    TestClient& other = Connect();
    // Both requests are under way before the loop runs again, so neither waits for the other's
    // answer.
    const Outcome first(one.Start(UserProto::Login{"Ann", "one"}));
    const Outcome second(other.Start(UserProto::Login{"Ann", "other"}));
    Loop.RunUntil([&] { return first.IsDone() && second.IsDone(); });
    // A set, because either of them may win. Two successes would shrink it to one element and fail
    // the comparison. The loser is told PasswordFailure, since by then the name exists with
    // another password.
    EXPECT_EQ(
        (std::set{Decoded<NetResultData<>>(*first.Value).StateCode, Decoded<NetResultData<>>(*second.Value).StateCode}),
        (std::set{Success, PasswordFailure}));
}

TEST_F(Login, AStrangerHasOneRequestAnsweredAtATimeAndWhatItAsksMeanwhileIsDropped) {
    // Slow enough a hash that the second request arrives while the first is still being hashed.
    Settings.ScryptCost = 14;
    Restart();
    TestClient& client = Connect();
    const Outcome first(client.Start(UserProto::Login{"Ann", "secret"}));
    const Outcome second(client.Start(UserProto::Login{"Ann", "secret"}));
    Loop.RunUntil([&] { return first.IsDone(); });
    EXPECT_EQ(Decoded<NetResultData<>>(*first.Value).StateCode, Success);
    // The dropped request took no number of the link's, so the next one is out of turn and closes the link.
    const Outcome third(client.Start(UserProto::Login{"Ann", "secret"}));
    // Both end without a value, since the link was closed before an answer came.
    Loop.RunUntil([&] { return second.IsDone() && third.IsDone(); });
    EXPECT_FALSE(second.Value.has_value());
    EXPECT_FALSE(third.Value.has_value());
    // The first request did register the account, and the address may connect again after its link
    // was closed.
    EXPECT_EQ(Connect().LogIn("Ann"), Success);
}

TEST_F(Login, APlatformLoginNeedsTheSettingAndNeverReachesAnAccountWithAPassword) {
    // The user id is "Ann" too, the same text as the username below, so only the kind of identity
    // keeps the two accounts apart.
    const UserProto::SdkLogin request{"Ann", "Nickname"};
    const int64_t withPassword = LoggedIn("Ann").Player._id;
    // Refused while the setting is off.
    EXPECT_EQ(Connect().Ask(request).StateCode, LoginFailure);

    Settings.IsSdkLoginAllowed = true;
    Restart();
    const PlayerData player = Connect().Ask<PlayerData>(request).Data;
    EXPECT_EQ(player.Name, "Nickname");
    EXPECT_NE(player._id, withPassword);
    // The same user id on a new link leads to the same account and does not make another.
    EXPECT_EQ(Connect().Ask<PlayerData>(request).Data._id, player._id);
}

TEST_F(Login, HeartbeatsAreSwallowedAndBadPeersDisturbNobody) {
    const RawSocket silent = RawSocket::Connect(Server->Port());
    const RawSocket huge = RawSocket::Connect(Server->Port());
    huge.Send(FromHex("FF FF FF 7F"));

    TestClient& client = Connect();
    client.Link.Send(1, {});
    // The second heartbeat carries a number of its own, yet the requests that follow are answered
    // as usual.
    client.Link.Send(1, {}, true, 7);
    const NetPayload garbage = Loop.Await(client.Link.Request(CommandId<UserProto::Login>(), FromHex("FF FF 01")));
    // Damage in a request that is framed properly costs only that request: the same link logs in
    // right after.
    EXPECT_EQ(Decoded<NetResultData<>>(garbage).StateCode, TypeError);
    EXPECT_EQ(client.LogIn("Ann"), Success);
    EXPECT_TRUE(client.Pushes.empty());

    Loop.RunUntil([&] { return huge.IsReadable(); });
    // Readable with nothing to read is the end of the stream: the server has closed this link
    // without a word.
    EXPECT_EQ(huge.Receive(1), NetPayload());
    // The peer that never spoke was neither closed nor sent anything.
    EXPECT_FALSE(silent.IsReadable());
}

} // namespace
