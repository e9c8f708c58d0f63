/*
 * Checks how the difference between two PlayerData objects is packed into batches and replayed on
 * the older one, with a report for each change. Between finds the changes, Apply writes them and
 * calls back, and a second Between that finds nothing shows that both sides agree. Command ids and
 * single values are tested beside them.
 */
#include "protocol/messages/SetValueBatch.h"

#include <gtest/gtest.h>

#include "protocol/account/PlayerData.h"
#include "protocol/messages/CommandId.h"
#include "protocol/messages/PlayerProto.h"
#include "protocol/messages/UserProto.h"
#include "tests/support/Hex.h"

namespace Game {
namespace {

using Testing::FromHex;
using Testing::ToHex;

// Evaluated by the compiler, so a change in how ids are computed stops the build. The cast is
// needed because the literal lies above INT32_MAX.
static_assert(CommandId("Login") == static_cast<int32_t>(0x94361BEB));

TEST(CommandIdTest, ARecordTravelsUnderItsNameWithoutItsFamily) {
    EXPECT_EQ(CommandId<UserProto::Login>(), CommandId("Login"));
}

TEST(SetValueBatchTest, CarriesEachChangeWithItsKeyAndAnEmptiedItemLeavesAfterItsReport) {
    PlayerData player;
    player.Items.Add(7, {7, 1});
    PlayerData after;
    after.Gold = 5;
    after.Prefs.Add("k", 3);

    const auto batches = SetValueBatch::Between(player, after);
    ASSERT_EQ(batches.size(), 1U);
    // A two-byte count of 3 comes first. 08 is then a length of 4 for Gold, and 0A is the number
    // 5. Item 7, absent from the target, travels as a record with its sid and zeros.
    EXPECT_EQ(ToHex(batches[0]),
              "03 00 08 47 6F 6C 64 0A "
              "12 02 6B 0A 50 72 65 66 73 02 02 6B 03 00 00 00 "
              "0B 0E 0A 49 74 65 6D 73 02 07 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");

    std::vector<PlayerDataChangeEvent> changes;
    SetValueBatch::Apply(
        batches[0], [&]() -> PlayerData& { return player; },
        [&](const PlayerDataChangeEvent& change) {
            changes.push_back(change);
            // Holds in the last report too: item 7 is removed only after it has been reported.
            EXPECT_EQ(player.Items.Count(), 1);
        });
    EXPECT_EQ(changes, (std::vector<PlayerDataChangeEvent>{{"Gold"}, {"Prefs", "k"}, {"Items", std::nullopt, 7}}));
    EXPECT_TRUE(SetValueBatch::Between(player, after).empty());
}

TEST(SetValueBatchTest, ManyChangesTakeSeveralBatchesAndAnUnknownFieldIsAnError) {
    PlayerData player;
    const auto apply = [&](std::span<const uint8_t> batch) {
        SetValueBatch::Apply(
            batch, [&]() -> PlayerData& { return player; }, [](const PlayerDataChangeEvent&) {});
    };
    PlayerData after;
    for (uint32_t sid = 1; sid <= 300; ++sid) {
        after.ActorExps.Add(sid, 9);
    }
    for (const auto& batch : SetValueBatch::Between(player, after)) {
        apply(batch);
    }
    EXPECT_EQ(player.ActorExps.Count(), 300);
    // One change to a field named X (58), which PlayerData lacks.
    EXPECT_THROW(apply(FromHex("01 00 02 58 0A")), Quarn::KeyNotFoundError);
}

TEST(SetValueTest, ASingleValueIsConvertedToItsFieldsTypeOrRefused) {
    using SetValue = PlayerProto::SetValue;
    PlayerData player;
    EXPECT_EQ((SetValue{"Gold", -7}.ApplyTo(player)), PlayerDataChangeEvent{"Gold"});
    // A number too large for its field, a number for a map, and a name in the wrong case.
    for (const SetValue& bad : {SetValue{"Gold", int64_t{1} << 40}, SetValue{"Items", 1}, SetValue{"gold", 1}}) {
        EXPECT_THROW(bad.ApplyTo(player), Quarn::Error) << bad.FieldName;
    }
    EXPECT_EQ(player.Gold, -7);
}

} // namespace
} // namespace Game
