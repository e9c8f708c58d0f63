#include <algorithm>

#include "battle/commands/BattleCommander.h"
#include "protocol/messages/UserProto.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/Hex.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Game;
using namespace Testing;

using LinkLogs = ServerFixture;

TEST_F(LinkLogs, ALinkThatKeepsSendingDamageAddsOnlyAFewLinesAndCostsOthersNone) {
    const LogCapture log;
    // The name's field holds more than its text.
    const NetPayload damagedLogin = FromHex("0C 00 00 00 02 05 00 02 61 7A 7A 7A");
    const auto send = [&](TestClient& client, int count) {
        for (int sent = 0; sent < count; ++sent) {
            const NetPayload reply = Loop.Await(client.Link.Request(CommandId<UserProto::Login>(), damagedLogin));
            ASSERT_EQ(Decoded<NetResultData<>>(reply).StateCode, ENetStateCode::TypeError);
        }
    };
    const auto countLines = [&](std::string_view text) {
        return std::ranges::count_if(log.Lines(),
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };

    send(Connect(), 3);
    TestClient& flood = Connect();
    send(flood, 1000);
    EXPECT_EQ(countLines("deserialize position error"), 13);
    EXPECT_EQ(countLines("held back so far"), 2);
    EXPECT_TRUE(log.Contains("100 lines of this link held back so far"));

    flood.Link.Close();
    Loop.RunUntil([&] { return log.Contains("990 lines of this link were held back in all"); });
    EXPECT_EQ(countLines("held back"), 3);
}

TEST_F(LinkLogs, ASeatsDamagedCommandsAreDroppedWithoutALine) {
    using ECmd = BattleServerProto::ECmd;
    TestClient& seat = Connect(Server->BattlePort());
    const auto ask = [&](ECmd cmd, auto value) {
        return Decoded<NetResultData<>>(Loop.Await(seat.Link.Request(CommandId(cmd), value)));
    };
    ask(ECmd::Join, std::stoll(ask(ECmd::Create, BattleServerProto::PlayerCount{1}).Message));

    Quarn::ByteStream command;
    Battle::BattleCommander::WriteCommand(Battle::PlayerActorShopBuyCommand(0, 3), command);
    NetPayload unknownField = command.ToArray();
    // One byte of command id, then the record's length.
    unknownField[1] += 4;
    for (const uint8_t byte : FromHex("12 01 00 00")) {
        unknownField.push_back(byte);
    }
    const LogCapture log;
    for (int sent = 0; sent < 20; ++sent) {
        seat.Link.Send(CommandId(ECmd::Command), unknownField);
    }
    seat.Synchronize();
    EXPECT_EQ(log.Lines(), std::vector<std::string>());
}

} // namespace
