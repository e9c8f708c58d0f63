#include <algorithm>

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

} // namespace
