/*
 * Takes an account through requests and checks the result from both ends. The tests compare the
 * state code of each reply, then a one-line summary of the account, first as the pushes have built
 * it up in the client and then as a restarted server loads it. Requests build on those before
 * them, so their order within a test matters. The last test runs the server as a separate program,
 * kills it amid a burst of draws and checks that the next run finds whole changes.
 */
#include <algorithm>
#include <cstdio>

#include "base/text/Utf8.h"
#include "protocol/messages/FeedbackProto.h"
#include "protocol/messages/TeamProto.h"
#include "server/accounts/Database.h"
#include "server/game/AccountRules.h"
#include "tests/server/ServerFixture.h"
#include "tests/server/TestTables.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Hex.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Game;
using namespace Testing;
using enum ENetStateCode;
using Sids = std::vector<uint32_t>;

// The summary's entries are in text order, so 1001 comes before 11, and an item that is used up
// has no entry.
constexpr const char* STARTING_KIT = "11=2 1201=1 21=2 award=0 exp=0 gold=80 rmb=10";

class Accounts : public ServerFixture {
protected:
    /// What the pushes have told the client must be what the server has on disk.
    void ExpectState(const std::string& expected) {
        EXPECT_EQ(StateOf(Ann.Player), expected);
        // The login after the restart fetches the account anew, so a change that was pushed but
        // not stored shows up here.
        Restart();
        EXPECT_EQ(StateOf(LoggedIn("Ann").Player), expected);
    }

    template <class Request>
    ENetStateCode StateAfter(const Request& request) {
        return Ann.Ask(request).StateCode;
    }

    // Bound before the test body runs, so each of these tests starts with Ann logged in and
    // holding the starting kit.
    TestClient& Ann = LoggedIn("Ann");
};

TEST_F(Accounts, ARefusalChangesNothing) {
    EXPECT_EQ(StateAfter(BagProto::Use{99, 1}), NotFound);
    EXPECT_EQ(StateAfter(BagProto::Use{21, 0}), CountError);
    EXPECT_EQ(StateAfter(BagProto::Use{21, -1}), CountError);
    EXPECT_EQ(StateAfter(BagProto::Use{21, 3}), CountError);
    EXPECT_EQ(StateAfter(BagProto::Use{1201, 1}), TypeError);
    EXPECT_EQ(StateAfter(BagProto::Use{11, 1, HERO + 1}), NotFound);
    EXPECT_EQ(StateAfter(LuckBoxProto::Draw{9}), NotFound);
    EXPECT_EQ(StateAfter(BattleProto::CSStart{9}), NotFound);
    EXPECT_EQ(StateAfter(BattleProto::CSStart{AccountRules::PVP_LEVEL}), TypeError);
    EXPECT_EQ(StateAfter(BattleProto::CSStart{3, {1202}}), NotFound);
    EXPECT_EQ(StateAfter(BattleProto::CSStart{3, {11}}), TypeError);
    EXPECT_EQ(StateAfter(BattleProto::CSStart{3, {1201, 1201}}), CountError);
    EXPECT_EQ(StateAfter(BattleProto::CSOver{3, 1}), AlreadyGet);
    // Parentheses make FIELD_TILES + 1 copies of HERO; braces would mean a list of two elements.
    const Sids crowd(FIELD_TILES + 1, HERO);
    EXPECT_EQ(StateAfter(BattleProto::CSOver{AccountRules::TUTORIAL_LEVEL, 1, crowd}), CountError);
    EXPECT_EQ(StateAfter(PlayerProto::CSPlayerPrefs{std::string(1000, 'k'), 1}), CountError);
    EXPECT_EQ(StateAfter(UserProto::SetUserInfo{.Password = "new"}), Failure);
    EXPECT_EQ(StateAfter(TeamProto::CSGetAll{}), NotFound);
    ExpectState(STARTING_KIT);
}

TEST_F(Accounts, ARequestWithAFieldThatCannotBeReadSpendsNothing) {
    const auto stateAfter = [&](const char* hex) {
        // The bytes go out under Draw's command id without passing through its type, so that they
        // can be damaged at will.
        const NetPayload reply = Loop.Await(Ann.Link.Request(CommandId<LuckBoxProto::Draw>(), FromHex(hex)));
        return Decoded<NetResultData<>>(reply).StateCode;
    };
    // The box's sid takes four bytes, and a record's length counts its own four.
    for (const char* damaged :
         {"0F 00 00 00 02 08 00 01 00 00 00 00 00 00 00", "09 00 00 00 02 02 00 01 00", "0B 00 00 00 02 04 00 01 00 00",
          "0B 00 00 00 02 07 00 01 00 00 00", "00 00 00 00", "03 00 00 00 02 04 00 01 00 00 00"}) {
        // Three of the records state a wrong total: 11 for ten bytes, 0, and 3, which is less than
        // the length field itself. The other three add up, and their fault lies in the sid's
        // field.
        EXPECT_EQ(stateAfter(damaged), TypeError) << damaged;
    }
    EXPECT_EQ(StateOf(Ann.Player), STARTING_KIT);

    // A newer client may send a field that this server does not know.
    EXPECT_EQ(stateAfter("0F 00 00 00 02 04 00 01 00 00 00 12 01 00 00"), Success);
    EXPECT_NE(StateOf(Ann.Player), STARTING_KIT);
}

TEST_F(Accounts, LuckBoxesAreDrawnUntilTheMoneyRunsOut) {
    EXPECT_EQ(Ann.Ask<LuckBoxProto::Result>(LuckBoxProto::Draw{1}).Data.Items, (Sids{1001, 1001}));
    EXPECT_EQ(Ann.Ask<LuckBoxProto::Result>(LuckBoxProto::Draw{2}).Data.Items, (Sids{1001, 1002}));
    EXPECT_EQ(StateAfter(LuckBoxProto::Draw{2}), Success);
    // Two draws from box 2 have used up the 10 rmb, 5 each. This one adds no items, so 1001 stays
    // at 2 + 1 + 1 = 4.
    EXPECT_EQ(StateAfter(LuckBoxProto::Draw{2}), CostFailure);
    ExpectState("1001=4 1002=2 11=2 1201=1 21=2 award=0 exp=0 gold=70 rmb=0");
}

TEST_F(Accounts, ItemsAreUsedUpAndPreferencesKept) {
    // Each of the two pays 1000 gold: 80 + 2 * 1000 = 2080.
    EXPECT_EQ(StateAfter(BagProto::Use{21, 2}), Success);
    EXPECT_EQ(StateAfter(BagProto::Use{11, 1, HERO}), Success);
    EXPECT_EQ(StateAfter(PlayerProto::CSPlayerPrefs{"guide", -3}), Success);
    ExpectState("11=1 1201=1 award=0 exp=0 gold=2080 hero101=100 pref:guide=-3 rmb=10");
}

TEST_F(Accounts, NoExperienceItemIsWastedOnAHeroThatCannotTakeIt) {
    ASSERT_EQ(StateAfter(BattleProto::CSOver{1, 1, {HERO}}), Success);
    // The kit holds two of item 11, so the refusal is not for want of items: the hero can take
    // just one more. The last request fails with one still in the bag.
    EXPECT_EQ(StateAfter(BagProto::Use{11, 2, HERO}), CountError);
    EXPECT_EQ(StateAfter(BagProto::Use{11, 1, HERO}), Success);
    EXPECT_EQ(StateAfter(BagProto::Use{11, 1, HERO}), CountError);
}

TEST_F(Accounts, TheTutorialPaysOnceAndEachLevelReachedHasOneAward) {
    EXPECT_EQ(StateAfter(PlayerProto::CSGetLvAward{}), Success);
    EXPECT_EQ(StateAfter(PlayerProto::CSGetLvAward{}), AlreadyGet);

    // Two of a kind are paid twice, as the victory screen shows them in two lines.
    const BattleProto::CSOver victory{AccountRules::TUTORIAL_LEVEL, 1, {HERO, HERO, 5}};
    EXPECT_EQ(Ann.Ask<BattleProto::SCOver>(victory).Data.Rewards, (Sids{1001, 1002}));
    EXPECT_EQ(StateAfter(victory), AlreadyGet);

    // The victory's experience has brought a further level, so a second award is due.
    EXPECT_EQ(StateAfter(PlayerProto::CSGetLvAward{}), Success);
    EXPECT_EQ(StateAfter(PlayerProto::CSGetLvAward{}), AlreadyGet);
    // The same pair got CountError from a new account for level 3; here it is refused as a
    // duplicate, and two different items pass.
    EXPECT_EQ(StateAfter(BattleProto::CSStart{1, {1201, 1201}}), AlreadyExists);
    EXPECT_EQ(StateAfter(BattleProto::CSStart{1, {1201, 1202}}), Success);
    ExpectState("1001=1 1002=1 11=2 1201=1 1202=1 21=3 award=2 exp=100 gold=80 hero101=100 rmb=10");
}

TEST_F(Accounts, ALevelCostsAtItsStartAndPaysOnceForAVictory) {
    ASSERT_EQ(StateAfter(BagProto::Use{11, 1, HERO}), Success);
    const auto start = Ann.Ask<BattleProto::SCStart>(BattleProto::CSStart{3, {1201}}).Data;
    EXPECT_EQ(start.Sid, 3U);
    ASSERT_EQ(start.Players.size(), 1U);
    EXPECT_EQ(start.Players[0].Name, "Ann");
    EXPECT_EQ(start.Players[0].Items, Sids{1201});
    EXPECT_EQ(start.Players[0].ActorLvs, (std::map<uint32_t, int32_t>{{HERO, 2}}));

    // A defeat settles the start as well, so the victory reported after it finds nothing left to
    // pay.
    EXPECT_EQ(StateAfter(BattleProto::CSOver{3, 0, {HERO}}), Success);
    EXPECT_EQ(StateAfter(BattleProto::CSOver{3, 1, {HERO}}), AlreadyGet);

    EXPECT_EQ(StateAfter(BattleProto::CSStart{3}), Success);
    // The kit's 80 gold covers two starts and not a third; 20 remain at the end.
    EXPECT_EQ(StateAfter(BattleProto::CSStart{3}), CostFailure);
    // Level 2 is not the one that was started. The refusal leaves the start of level 3 in place,
    // so the next report still pays.
    EXPECT_EQ(StateAfter(BattleProto::CSOver{2, 1, {HERO}}), AlreadyGet);
    EXPECT_EQ(StateAfter(BattleProto::CSOver{3, 1, {HERO}}), Success);
    EXPECT_EQ(StateAfter(BattleProto::CSOver{3, 1, {HERO}}), AlreadyGet);
    ExpectState("1001=1 11=1 1201=1 21=2 award=0 exp=40 gold=20 hero101=130 rmb=10");
}

TEST_F(Accounts, FeedbackAndContactDetailsAreKept) {
    EXPECT_EQ(StateAfter(FeedbackProto::Data{"More heroes, please"}), Success);
    EXPECT_EQ(StateAfter(FeedbackProto::RecordException{"It broke"}), Success);
    // The fields of the registration panel count in 16-bit units, and so does the server: 64 of them fill the field.
    const std::string chinese = Quarn::Utf8::FromUtf32(std::u32string(64, U'邮'));
    EXPECT_EQ(StateAfter(UserProto::SetUserInfo{.Email = chinese, .Tel = std::string(24, '0')}), Success);
    for (const UserProto::SetUserInfo& tooLong :
         {UserProto::SetUserInfo{.Email = std::string(65, 'a')},
          UserProto::SetUserInfo{.Email = std::string(32, 'a') + "😀" + std::string(31, 'a')},
          UserProto::SetUserInfo{.Tel = std::string(25, '0')}}) {
        // The second address has 64 characters, but its emoji takes two 16-bit units: 32 + 2 + 31
        // = 65.
        const NetResultData<> refused = Ann.Ask(tooLong);
        EXPECT_EQ(refused.StateCode, CountError);
        EXPECT_EQ(refused.Message, tooLong.Tel.empty() ? "The e-mail address is longer than 64 characters."
                                                       : "The telephone number is longer than 24 characters.");
    }
    EXPECT_EQ(StateAfter(UserProto::SetUserInfo{.Email = "ann@example.org"}), Success);

    // This is a connection of the test's own, so what it finds has been written to the database
    // and is not just in the server's memory.
    Database database(Settings.Database);
    EXPECT_TRUE(database.Query("SELECT 1 FROM reports WHERE kind = 'Data' AND text LIKE '%More heroes%'").Next());
    EXPECT_TRUE(database.Query("SELECT 1 FROM reports WHERE text LIKE '%It broke%'").Next());
    Database::Rows rows = database.Query("SELECT record FROM accounts");
    ASSERT_TRUE(rows.Next());
    EXPECT_EQ(Decoded<Account>(rows.Blob(0)).Email, "ann@example.org");
}

TEST_F(Accounts, ADamagedAccountIsTheServersFaultAndIsNotWrittenOver) {
    Database database(Settings.Database);
    database.Run("UPDATE accounts SET record = substr(record, 1, 20)");

    const LogCapture log;
    // Ann is logged in already, yet her request fails too: the server goes back to the stored
    // record rather than relying on a copy in memory.
    EXPECT_EQ(StateAfter(PlayerProto::CSGetLvAward{}), Exception);
    EXPECT_EQ(Connect().LogIn("Ann"), Exception);
    EXPECT_TRUE(log.Contains("missing or damaged"));
    EXPECT_TRUE(database.Query("SELECT 1 FROM accounts WHERE length(record) = 20").Next());
}

using ServerProgram = ServerFixture;

TEST_F(ServerProgram, HasEveryAnsweredChangeAndNoneByHalfAfterBeingKilled) {
    Server.reset();
    for (const char* name : {"battle.cfg", "game.cfg"}) {
        Data.Write(name, std::string(PackedTables.begin(), PackedTables.end()));
    }

    // The starting kit's 80 and 1000 from each of two items. Four rounds of 50 draws at 10 gold
    // cost at most 2000, so the money lasts. It has to: a refusal for lack of gold would also be a
    // reply, and would be counted as a draw.
    constexpr int32_t FUNDS = 2080;
    constexpr int32_t DRAW_PRICE = 10;
    // The draws that a client has seen answered, which the next run must therefore still know of.
    int32_t leastDraws = 0;
    for (int life = 0; life < 4; ++life) {
        ChildProcess server({SERVER_PROGRAM, "--data", Data.Path(), "--tables", Data.Path(), "--port", "0",
                             "--battle-port", "0", "--scrypt-cost", "1"});
        int port = 0;
        // Port 0 lets the system choose a free port, which the program reports in its first line.
        ASSERT_EQ(std::sscanf(server.ReadLine().c_str(), "listening on 127.0.0.1: game port %d", &port), 1);
        TestClient& client = Connect(port);
        ASSERT_EQ(client.LogIn("Ann"), Success);
        // The data directory outlives each process, so the two items are there to be used in the
        // first round alone.
        if (life == 0) {
            ASSERT_TRUE(client.Ask(BagProto::Use{21, 2}).IsSuccess());
        }

        const BagItemData* swords = client.Player.Items.Find(1001);
        // One draw from box 1 gives two of item 1001. Before the first draw there is no such item
        // and the pointer is null.
        const int32_t draws = swords != nullptr ? swords->Count / 2 : 0;
        // More draws than were answered are allowed, as the server may store one and be killed
        // before its reply arrives.
        EXPECT_GE(draws, leastDraws);
        // Items and gold must agree: 7 draws mean 14 of item 1001 and 2080 - 70 = 2010 gold. A
        // draw stored by half would break this.
        EXPECT_EQ(client.Player.Gold, FUNDS - draws * DRAW_PRICE);

        std::deque<Outcome<NetPayload>> requests;
        for (int count = 0; count < 50; ++count) {
            requests.emplace_back(client.Start(LuckBoxProto::Draw{1}));
        }
        // Depending on the round, the kill waits for request 0, 3, 6 or 9, so it strikes at a
        // different depth of the burst.
        Loop.RunUntil([&] { return requests[life * 3].IsDone(); });
        server.Kill();
        Loop.RunUntil([&] { return requests.back().IsDone(); });
        // A request cut off by the kill is done but has no value, so it does not raise the bound.
        leastDraws = draws + std::ranges::count_if(requests, [](const auto& draw) { return draw.Value.has_value(); });
    }
}

} // namespace
