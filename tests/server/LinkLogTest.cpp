/*
 * Pins down how many log lines the links of peers may cause, first with LogBudget alone and then
 * through a running server. The LogBudget tests move time by hand through Update and read what was
 * admitted as a string of '+' and '-'. The LinkLogs tests send damaged requests over real links
 * and count the captured lines. Three bounds meet here: ten whole lines for a link, a share for
 * its address and a share for the server. What is held back is told in counts, and the tests
 * compare those exactly.
 */
#include "server/LinkLog.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/commands/BattleCommander.h"
#include "protocol/messages/UserProto.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/Hex.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Game;
using namespace Testing;

using std::chrono::seconds;
using Lines = std::vector<std::string>;

size_t CountLines(const LogCapture& log, std::string_view text) {
    // Counts lines, not occurrences: a line that holds the text twice counts once.
    return std::ranges::count_if(log.Lines(),
                                 [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

/// Lets lines of `address` through the budget, and answers which were let.
std::string Admit(LogBudget& budget, const std::string& address, int count) {
    std::string admitted;
    for (int line = 0; line < count; ++line) {
        // One character a line in order, so "+++-" shows that it was the fourth that was held,
        // which a bare count would hide.
        admitted += budget.Admit(address) ? '+' : '-';
    }
    return admitted;
}

TEST(LogBudget, HoldsBackAnAddressPastItsShareAndAllPastTheServersAndTellsWhoseLinesItHeld) {
    const LogCapture log;
    LogBudget budget({.AddressLines = 3, .AddressRefill = seconds(10), .ServerLines = 5, .ServerRefill = seconds(1)});
    budget.Update(seconds(0));
    EXPECT_EQ(Admit(budget, "1.1.1.1", 4), "+++-");
    EXPECT_EQ(log.Lines(),
              Lines{"holding back the log lines of links from 1.1.1.1, which have had their address's share"});
    // The server's share is spent before this address's is.
    EXPECT_EQ(Admit(budget, "2.2.2.2", 3), "++-");

    budget.Update(seconds(10));
    EXPECT_EQ(Admit(budget, "1.1.1.1", 2), "+-");
    EXPECT_EQ(Admit(budget, "2.2.2.2", 1), "+");
    // Still the one notice from the start: further lines held in the same spell add nothing until
    // the report is due.
    EXPECT_EQ(log.Lines().size(), 1U);

    budget.Update(LogBudget::REPORT_INTERVAL);
    EXPECT_EQ(log.Lines().back(), "3 log lines of links held back in the last 60 s: 2 of 1.1.1.1, 1 of 2.2.2.2");
    // Nothing was held in this second interval, and that ends the spell: the total is told, and
    // the next line held brings a new notice. That makes four lines in the end: notice, report,
    // total, notice.
    budget.Update(LogBudget::REPORT_INTERVAL * 2);
    EXPECT_EQ(log.Lines().back(),
              "the log takes the lines of links again; 3 log lines of links from 2 addresses were held back in all");
    EXPECT_EQ(Admit(budget, "1.1.1.1", 4), "+++-");
    EXPECT_EQ(log.Lines().size(), 4U);
}

TEST(LogBudget, NamesTheAddressesHeldBackMostAndTellsItsTotalAtTheEnd) {
    const LogCapture log;
    {
        // Ten lines are more than any address here asks for, so only the server's single line can
        // hold something back.
        LogBudget budget(
            {.AddressLines = 10, .AddressRefill = seconds(1), .ServerLines = 1, .ServerRefill = seconds(60)});
        budget.Update(seconds(0));
        EXPECT_EQ(Admit(budget, "0.0.0.1", 1), "+");
        // Address n asks for n lines, and all are held: 1 + 2 + 3 + 4 + 5 = 15. The three largest
        // are named in the report, and the 2 and 1 that remain are summed as "3 of 2 other
        // addresses".
        for (int address = 1; address <= 5; ++address) {
            Admit(budget, fmt::format("0.0.0.{}", address), address);
        }
        budget.Update(LogBudget::REPORT_INTERVAL / 2);
        EXPECT_EQ(log.Lines(),
                  Lines{"holding back the log lines of links, which have had the server's share, from 0.0.0.1 first"});
        budget.Update(LogBudget::REPORT_INTERVAL);
        EXPECT_EQ(log.Lines().back(),
                  "15 log lines of links held back in the last 60 s: 5 of 0.0.0.5, 4 of 0.0.0.4, "
                  "3 of 0.0.0.3 and 3 of 2 other addresses");
        // After 60 s the server has one line again. The second line asked for here is the
        // sixteenth held, and the budget's destructor tells of it at the end of this block.
        EXPECT_EQ(Admit(budget, "0.0.0.6", 2), "+-");
    }
    EXPECT_EQ(log.Lines().back(), "16 log lines of links from 6 addresses were held back in all");
}

TEST(LogBudget, ASocketsFailedWritesAreOneLineOfItsAddressEvenAfterTheServerHasEnded) {
    const LogCapture log;
    auto budget = std::make_shared<LogBudget>(LogBudget::Shares{.AddressLines = 1});
    // The teller outlives the LinkLog it came from, which is a temporary.
    const Quarn::TcpSocket::FailureTeller tell = LinkLog({budget, "1.1.1.1"}).FailureTeller();
    tell(7, "Broken pipe");
    tell(3, "Broken pipe");
    // Destroys the budget although the teller is still around, as the total told at this point
    // shows. The teller then writes its next line without asking any budget, even though the
    // address had spent its share.
    budget.reset();
    tell(2, "Connection reset by peer");
    EXPECT_EQ(log.Lines(),
              (Lines{"a link of 1.1.1.1 closed after 7 failed writes, the first with: Broken pipe",
                     "holding back the log lines of links from 1.1.1.1, which have had their address's share",
                     "1 log line of links from 1.1.1.1 was held back in all",
                     "a link of 1.1.1.1 closed after 2 failed writes, the first with: Connection reset by peer"}));
}

using LinkLogs = ServerFixture;

// The name's field holds more than its text.
const NetPayload DAMAGED_LOGIN = FromHex("0C 00 00 00 02 05 00 02 61 7A 7A 7A");

void SendDamage(const NetLoop& loop, TestClient& client, int count) {
    for (int sent = 0; sent < count; ++sent) {
        // Each reply is awaited before the next request goes, so the damage is handled one request
        // at a time and the link stays open throughout.
        const NetPayload reply = loop.Await(client.Link.Request(CommandId<UserProto::Login>(), DAMAGED_LOGIN));
        ASSERT_EQ(Decoded<NetResultData<>>(reply).StateCode, ENetStateCode::TypeError);
    }
}

TEST_F(LinkLogs, ALinkThatKeepsSendingDamageAddsOnlyAFewLinesAndCostsOthersNone) {
    const LogCapture log;
    const auto send = [&](TestClient& client, int count) { SendDamage(Loop, client, count); };
    const auto countLines = [&](std::string_view text) { return CountLines(log, text); };

    // Three lines are within what a link may write whole, so all of them show.
    send(Connect(), 3);
    TestClient& flood = Connect();
    send(flood, 1000);
    // The 3 of the first link and the first 10 of the flood. The other 1000 - 10 = 990 are only
    // counted, and told in all once the link closes.
    EXPECT_EQ(countLines("deserialize position error"), 13);
    EXPECT_EQ(countLines("held back so far"), 2);
    EXPECT_TRUE(log.Contains("100 lines of this link held back so far"));

    flood.Link.Close();
    Loop.RunUntil([&] { return log.Contains("990 lines of this link were held back in all"); });
    // The two notices made along the way and the total at the close.
    EXPECT_EQ(countLines("held back"), 3);
}

TEST_F(LinkLogs, ASeatsDamagedCommandsAreDroppedWithoutALine) {
    using ECmd = BattleServerProto::ECmd;
    TestClient& seat = Connect(Server->BattlePort());
    const auto ask = [&](ECmd cmd, auto value) {
        return Decoded<NetResultData<>>(Loop.Await(seat.Link.Request(CommandId(cmd), value)));
    };
    // The inner call runs first: it creates a room for one, whose id comes back as the text of the
    // reply, and the outer call joins it.
    ask(ECmd::Join, std::stoll(ask(ECmd::Create, BattleServerProto::PlayerCount{1}).Message));

    Quarn::ByteStream command;
    Battle::BattleCommander::WriteCommand(Battle::PlayerActorShopBuyCommand(0, 3), command);
    NetPayload unknownField = command.ToArray();
    // One byte of command id, then the record's length.
    unknownField[1] += 4;
    for (const uint8_t byte : FromHex("12 01 00 00")) {
        unknownField.push_back(byte);
    }
    // Capturing starts only now, so that lines from connecting and joining cannot spoil the empty
    // result.
    const LogCapture log;
    // Twice the ten lines that a link may write whole, so a line for each command could not go
    // unnoticed.
    for (int sent = 0; sent < 20; ++sent) {
        seat.Link.Send(CommandId(ECmd::Command), unknownField);
    }
    seat.Synchronize();
    EXPECT_EQ(log.Lines(), std::vector<std::string>());
}

TEST_F(LinkLogs, ManyLinksOfOneAddressShareItsPartOfTheLog) {
    const LogCapture log;
    // Each link writes as many lines whole as it may.
    constexpr int LINES_A_LINK = 10;
    const int64_t share = LogBudget::Shares{}.AddressLines;
    // The division rounds down, so one link more is sure to pass the share. With a share of 100 it
    // would be 11 links and 110 lines, of which 10 are held back.
    const int links = static_cast<int>(share) / LINES_A_LINK + 1;
    for (int link = 0; link < links; ++link) {
        SendDamage(Loop, Connect(), LINES_A_LINK);
    }
    EXPECT_EQ(CountLines(log, "deserialize position error"), share);
    EXPECT_EQ(CountLines(log, "holding back the log lines of links from 127.0.0.1"), 1U);

    Pass(LogBudget::REPORT_INTERVAL);
    EXPECT_TRUE(log.Contains(fmt::format("{0} log lines of links held back in the last 60 s: {0} of 127.0.0.1",
                                         links * LINES_A_LINK - share)));
}

} // namespace
