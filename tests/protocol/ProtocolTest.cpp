/*
 * Pins down the byte layout of messages and player data, the text form of table cells, and the
 * rules for reward draws and experience levels. Records are compared with literal bytes, so a
 * changed field key, width or order shows up as a failure. The experience test works on the shared
 * config tables, which it clears before it fills them.
 */
#include <gtest/gtest.h>

#include "protocol/account/PlayerData.h"
#include "protocol/messages/BagProto.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/messages/NetUtility.h"
#include "protocol/messages/UserProto.h"
#include "protocol/tables/ExpLvHelper.h"
#include "protocol/tables/RewardPoolCfg.h"
#include "tests/support/ErrorText.h"

namespace Game {
namespace {

using Bytes = std::vector<uint8_t>;
using Quarn::DataSerializer;
using Quarn::FJson;

template <class T>
Bytes BytesOf(const T& record) {
    return DataSerializer::Serialize(record).ToArray();
}

TEST(Protocol, RecordsHaveTheirAgreedBytes) {
    // A record opens with its own length in four bytes, themselves included: 4 + 5 + 5 = 14. Each
    // field is then a key (8 is key 4 as a VInt), a two-byte length and the value; 2, 't' is a
    // string of length 1.
    EXPECT_EQ(BytesOf(UserProto::Login{.Token = "t", .ClientVersion = "1"}),
              (Bytes{14, 0, 0, 0, 8, 2, 0, 2, 't', 10, 2, 0, 2, '1'}));
    EXPECT_EQ(BytesOf(BagProto::Use{.Sid = 5}).size(), 4U + 3 * 7);
    EXPECT_EQ(BytesOf(BattleProto::CSMatch{true, {2}}),
              (Bytes{22, 0, 0, 0, 2, 1, 0, 1, 4, 11, 0, 11, 0, 0, 0, 2, 4, 0, 2, 0, 0, 0}));
    EXPECT_EQ(NetUtility::ResponseResult(ENetStateCode::AlreadyGet), (Bytes{9, 0, 0, 0, 2, 2, 0, 24, 0}));

    PlayerData player;
    // Fields 7 and 8 are written even at zero, while other fields at their defaults take no bytes.
    // The later slice skips these 18 bytes, whose length prefix has changed by then.
    EXPECT_EQ(BytesOf(player), (Bytes{18, 0, 0, 0, 14, 4, 0, 0, 0, 0, 0, 16, 4, 0, 0, 0, 0, 0}));
    player.LastGetLvAward = 1;
    player.Prefs.Add("k", 3);
    const Bytes bytes = BytesOf(player);
    EXPECT_EQ(Bytes(bytes.begin() + 18, bytes.end()), (Bytes{22, 7, 0, 2, 2, 'k', 3, 0, 0, 0, 24, 1, 0, 2}));
}

TEST(Protocol, ALoginReplyCarriesTheAccountOnlyWhenItHasOne) {
    NetResultData<std::optional<PlayerData>> reply;
    DataSerializer::Deserialize(reply, NetUtility::ResponseResult(ENetStateCode::PasswordFailure, "no"));
    EXPECT_EQ(reply.ToString(), "PasswordFailure|no");
    EXPECT_FALSE(reply.Data);

    PlayerData player;
    player.Items.Add(11, {11, 2, 99, -1});
    DataSerializer::Deserialize(reply, NetUtility::ResponseResult(ENetStateCode::Success, player, ""));
    ASSERT_TRUE(reply.IsSuccess() && reply.Data);
    EXPECT_EQ(reply.Data->Items[11], (BagItemData{11, 2, 99, -1}));
}

TEST(Protocol, CellValuesReadAndWriteTheirTexts) {
    // A kind may be given as its number but is written by name, so 0 becomes Gold. Item without a
    // third part gets 0 there, and Gold drops the one it was given.
    const std::pair<const char*, const char*> costs[] = {{"Rmb:20", "Rmb:20"},
                                                         {"Item:3:1005", "Item:3:1005"},
                                                         {"0:100", "Gold:100"},
                                                         {"Item:3", "Item:3:0"},
                                                         {"Gold:100:7", "Gold:100"}};
    for (const auto& [read, written] : costs) {
        EXPECT_EQ(FJson::Deserialize<AssetCostData>(read).Serialize(), written);
    }
    EXPECT_ANY_THROW(FJson::Deserialize<AssetCostData>("Silver:1"));
    EXPECT_EQ(FJson::Deserialize<SidValueData>("1005:30").Serialize(), "1005:30");
    EXPECT_EQ(FJson::Deserialize<CfgValue2<float>>("1.5:2").Serialize(), "1.5:2");
}

TEST(Protocol, ARewardPoolGivesOneItemForEachGroup) {
    const std::vector<SidValueData> group{{101, 3}, {102, 0}, {103, 5}};
    for (int32_t draw = 0; draw <= 8; ++draw) {
        // The weights add up to 3, 3 and 8, and the first sum that reaches the draw wins: 3 still
        // gives 101, 4 gives 103, and weight 0 never wins.
        EXPECT_EQ(RewardPoolCfg::Pick(group, draw), draw <= 3 ? 101U : 103U);
    }
    // An empty group yields 0, so the results stay aligned with the groups.
    EXPECT_EQ((RewardPoolCfg{1, {{{7, 1}}, {}}}.CreateRewards()), (std::vector<uint32_t>{7, 0}));
}

TEST(Protocol, ExperienceBecomesALevelAndAFiniteProgress) {
    Quarn::Config<>::Clear();
    EXPECT_EQ(ExpLvHelper::Create<ActorExpCfg>(5).Normalized(), 1.0F);
    EXPECT_EQ(Testing::ErrorText([] { ExpLvHelper::GetLv<ActorExpCfg>(5); }),
              "not found config Game.ActorExpCfg exp:5");

    // The second number is the total experience at which a level ends, 0 for the last one. 450
    // lies between 300 and 600: level 3, 150 of 300, half way. At 800 the span is 0 - 600, and the
    // progress is still 1.
    for (const ActorExpCfg row : {ActorExpCfg{1, 100}, {2, 300}, {3, 600}, {4, 0}}) {
        Quarn::Config<ActorExpCfg>::Add(row.Lv, row);
    }
    const struct {
        int32_t Exp;
        std::tuple<int32_t, int32_t, int32_t, float> View;
    } cases[] = {
        {0, {1, 0, 100, 0.0F}}, {100, {2, 0, 200, 0.0F}}, {450, {3, 150, 300, 0.5F}}, {800, {4, 200, -600, 1.0F}}};
    for (const auto& [exp, expected] : cases) {
        const ExpLvHelper view = ExpLvHelper::Create<ActorExpCfg>(exp);
        EXPECT_EQ(std::tuple(view.Lv, view.CurrentExp, view.UpgradeExp, view.Normalized()), expected);
    }
    EXPECT_EQ(ExpLvHelper::GetConfig<ActorExpCfg>(299).UpgradeExp, 300);
    EXPECT_EQ(ExpLvHelper::GetFullLvNeedExp<ActorExpCfg>(450), 150);
}

} // namespace
} // namespace Game
