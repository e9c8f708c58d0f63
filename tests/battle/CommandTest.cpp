/*
 * Tests the player commands: how the commander queues, logs and serializes them, and what they do
 * to a battle. Each test begins in a fresh PvE battle that has not been stepped yet, so the first
 * `Step` is frame 1. Commands either go through the commander and take effect at a step, or are
 * executed directly on the scene. Rejected commands are recognized by an unchanged scene, since
 * the result of `Execute` does not always tell.
 */
#include "battle/commands/BattleCommander.h"
#include "battle/items/BattleItemData.h"
#include "tests/battle/EconomyFixture.h"

namespace Battle {
namespace {

using EItemOperation = PlayerItemShopCommand::EType;
using Quarn::ByteStream;

class CommandTest : public EconomyFixture {
protected:
    void SetUp() override { StartPve(); }

    BattleCommander& Commander() { return *Scene().Commander; }
    // The tile in the player's own record, which stays put while the actor walks about in a fight.
    HexMapPos RecordedTile(int32_t index) { return Player().FightingActors[index].Pos; }
    // `Execute` answers true even when the hero cannot take the tile, so callers have to check
    // positions to learn whether it moved.
    void Move(int32_t index, HexMapPos tile) { EXPECT_TRUE(PlayerActorSetPosCommand(0, index, tile).Execute(Scene())); }

    /// One command of each kind and item operation, with the same number wherever an index goes.
    static BattleCommander::CommandList EveryCommand(int32_t player, int32_t index) {
        BattleCommander::CommandList commands;
        commands.push_back(std::make_unique<PlayerActorSetPosCommand>(player, index, HexMapPos{4, 4}));
        commands.push_back(std::make_unique<PlayerActorShopBuyCommand>(player, index));
        commands.push_back(std::make_unique<PlayerBagActorToFightingCommand>(player, index, HexMapPos{4, 4}));
        commands.push_back(std::make_unique<PlayerSellActorCommand>(true, player, index));
        commands.push_back(std::make_unique<PlayerSellActorCommand>(false, player, index));
        for (uint8_t type = 0; type <= 7; ++type) {
            commands.push_back(std::make_unique<PlayerItemShopCommand>(EItemOperation{type}, player, index, index));
        }
        return commands;
    }

    void ExpectNoChange(const BattleCommander::CommandList& commands) {
        // Taken once for the whole list: after one command changes something, the later ones fail
        // as well, so the first name reported is the culprit.
        const std::string before = Scene().GetStateText();
        for (const auto& command : commands) {
            command->Execute(Scene());
            EXPECT_EQ(Scene().GetStateText(), before) << command->GetTypeInfo().Name();
        }
    }
};

// The second buy replaces the first, and the sale fails for want of an item. That leaves level up,
// buy and refresh, in this order: 8 - 4 - 1 - 2 = 1 gold. The product still costs 1, as it was
// drawn before the level rose.
TEST_F(CommandTest, ReadiedCommandsRunLastFirstOnePerClassAndOnlySuccessesAreLogged) {
    Player().SetGold(8);
    Commander().Push(PlayerActorShopRefreshCommand(0));
    Commander().Push(PlayerActorShopBuyCommand(0, 0));
    Commander().Push(PlayerActorShopBuyCommand(0, 1));
    Commander().Push(PlayerItemShopCommand(EItemOperation::Sell, 0, 0));
    Commander().Push(PlayerLevelUpCommand(0));
    Step();
    const BattleCommander::CommandList& log = Commander().AllCommands.at(1);
    ASSERT_EQ(log.size(), 3U);
    EXPECT_NE(dynamic_cast<PlayerLevelUpCommand*>(log[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<PlayerActorShopBuyCommand&>(*log[1]).ProductIndex, 1);
    EXPECT_EQ(Player().Gold(), 1);
}

TEST_F(CommandTest, ADisabledCommanderStillRunsWhatItReceivesAtItsFrame) {
    ByteStream wire;
    Commander().SerializeCommand(PlayerLevelUpCommand(0), wire);
    Commander().Push(PlayerLevelUpCommand(0));
    // Disabling also drops the level up readied just before, and makes both `Push` and
    // `SerializeCommand` do nothing. So the wire holds one command, and reading that one empties
    // it.
    Commander().SetDisable(true);
    Commander().Push(PlayerLevelUpCommand(0));
    Commander().SerializeCommand(PlayerLevelUpCommand(0), wire);
    wire.Position = 0;
    // Received commands bypass the disabled state and wait for their frame, here 3: two steps
    // change nothing, the third raises the level.
    Commander().DeserializeCommandAndPush(3, wire);
    EXPECT_EQ(wire.Remaining(), 0);
    Step(2);
    EXPECT_EQ(Player().Level(), 0);
    Step();
    EXPECT_EQ(Player().Level(), 1);
}

TEST_F(CommandTest, EachCommandHasItsIdOnTheWireAndReadsBackWhole) {
    ByteStream wire;
    // Reading and writing share `Position`. Each call appends a command, rewinds to check the id,
    // then rewinds again to read it whole, which leaves the position at the end for the next call.
    const auto expectRoundTrip = [&wire](int64_t id, const auto& command) {
        const int32_t start = wire.Position;
        BattleCommander::WriteCommand(command, wire);
        wire.Position = start;
        EXPECT_EQ(wire.ReadVInt(), id);
        wire.Position = start;
        const auto read = BattleCommander::ReadCommand(wire);
        EXPECT_EQ(wire.Remaining(), 0);
        const auto& copy = dynamic_cast<decltype(command)>(*read);
        Quarn::ForEachField<std::decay_t<decltype(command)>>(
            [&](const auto& field) { EXPECT_TRUE(copy.*field.Member == command.*field.Member) << id; });
    };
    expectRoundTrip(0, ImmediateFireCommand());
    expectRoundTrip(1, PlayerActorSetPosCommand(1, 2, {3, -4}));
    expectRoundTrip(2, PlayerActorShopBuyCommand(1, 2));
    expectRoundTrip(3, PlayerActorShopRefreshCommand(1));
    expectRoundTrip(4, PlayerBagActorToFightingCommand(1, 2, {3, 4}));
    // These values catch a field that is too narrow or loses its sign: 200 exceeds a signed byte,
    // and 2 to the power of 40 exceeds 32 bits.
    expectRoundTrip(5, PlayerItemShopCommand(EItemOperation::Use, 200, -2, int64_t{1} << 40));
    expectRoundTrip(6, PlayerLevelUpCommand(1));
    expectRoundTrip(7, PlayerSellActorCommand(true, 1, 2));
}

TEST_F(CommandTest, AnUnknownIdOrACutRecordIsAnErrorOfTheReader) {
    // Valid ids run from 0 to 7, so -1 and 8 are unknown. 6 is a level up, but the stream ends
    // before its player.
    for (const int64_t id : {-1, 8, 6}) {
        ByteStream wire;
        wire.PushVInt(id);
        wire.Position = 0;
        EXPECT_THROW(Commander().DeserializeCommandAndPush(1, wire), Quarn::FormatError) << id;
    }
    EXPECT_TRUE(Commander().AllCommands.empty());
}

TEST_F(CommandTest, ACommandWithABadIndexOrAtABadTimeChangesNothing) {
    AddRow<BattleItemData>(1001, {{"Type", "Equipable|Saleable"}, {"Action", "AddEffect[Sid:2001]"}});
    StartPve("[Enemys:9000]", {.Gold = 100, .Items = {1001}});
    // With an item, a fighter and a bag hero all at index 0, it is the bad number that stops a
    // command, not an empty slot.
    Place(HERO_A, {1, 1});
    Player().ActorBag.AddItem({HERO_B, 1});
    for (const int32_t bad : {-1, 16, 255, INT32_MAX}) {
        ExpectNoChange(EveryCommand(0, bad));
        ExpectNoChange(EveryCommand(bad, 0));
    }

    // `[Enemys:9000]` has a single wave, so clearing it ends the battle. The indices are now good,
    // and only the time is wrong.
    Rounds().Fire();
    KillTeam(BattleDef::ENEMY_TEAM);
    FinishRound();
    ASSERT_TRUE(Rounds().IsOver());
    ExpectNoChange(EveryCommand(0, 0));
    EXPECT_FALSE(ImmediateFireCommand().Execute(Scene()));

    // Constructed without `Startup`, so even a command for an existing player is refused.
    BattleScene unstarted(ROUNDS_SID, std::vector<BattlePlayerData>(1), 1);
    EXPECT_FALSE(PlayerLevelUpCommand(0).Execute(unstarted));
}

TEST_F(CommandTest, TheRestIsSkippedOnlyOnceAndNeverInADuel) {
    const EventLog<BattleFireEvent> fights(Scene());
    EXPECT_TRUE(ImmediateFireCommand().Execute(Scene()));
    EXPECT_TRUE(ImmediateFireCommand().Execute(Scene()));
    // Twice the length of a rest: had the second command counted, or the skipped rest still run
    // out, there would be a second fight.
    Step(2 * REST_STEPS);
    EXPECT_EQ(fights.Count(), 1U);

    StartPvp();
    EXPECT_FALSE(ImmediateFireCommand().Execute(Scene()));
    EXPECT_TRUE(Rounds().IsResting());
}

TEST_F(CommandTest, AHeroMovesToAFreeTileAndSwapsWithItsOwnSideOnly) {
    const BattleActor& a = Place(HERO_A, {1, 1});
    const BattleActor& b = Place(HERO_B, {2, 2});
    Move(0, {3, 3});
    Move(0, {2, 2});
    // Its own tile, the base's tile and one far off the map, whose extreme coordinates would
    // overflow careless arithmetic. All three leave the heroes as they were.
    for (const HexMapPos tile : {HexMapPos{2, 2}, BASE_TILE, HexMapPos{INT32_MIN, INT32_MAX}}) {
        Move(0, tile);
    }
    EXPECT_EQ(a.MapPosition(), (HexMapPos{2, 2}));
    EXPECT_EQ(b.MapPosition(), (HexMapPos{3, 3}));
    EXPECT_TRUE(a.IsMapPositionLock() && b.IsMapPositionLock());
    EXPECT_TRUE(BattlePlayer::IsTileVacant(Scene(), {1, 1}));
}

TEST_F(CommandTest, InMidFightATileThatItsHeroHasLeftStaysItsOwn) {
    StartPvp();
    BattleActor& a = Place(HERO_A, {1, 1});
    BattleActor& b = Place(HERO_B, {2, 2});
    BattleActor& foe = Place(HERO_A, {8, 8}, 1);
    Rounds().Fire();
    // Moves the actors but not their records: {2, 2} and {8, 8} now look empty, yet still belong
    // to the second hero and the foe.
    a.SetPosition(HexMapPos{4, 4});
    b.SetPosition(HexMapPos{5, 5});
    foe.SetPosition(HexMapPos{1, 1});

    // One more hero fits the population of 6, so only the tile can be the reason for a refusal.
    Player().ActorBag.AddItem({HERO_C, 1});
    for (const HexMapPos tile : {HexMapPos{2, 2}, HexMapPos{8, 8}}) {
        PlayerBagActorToFightingCommand(0, 0, tile).Execute(Scene());
        // The swap with the second hero fails too, since the foe stands where that would go.
        Move(0, tile);
    }
    EXPECT_EQ(Player().FightingActors.Count(), 2);
    EXPECT_EQ(RecordedTile(0), (HexMapPos{1, 1}));

    // With {1, 1} free again the swap succeeds, and the two records trade tiles.
    foe.SetPosition(HexMapPos{6, 6});
    Move(0, {2, 2});
    EXPECT_EQ(RecordedTile(0), (HexMapPos{2, 2}));
    EXPECT_EQ(RecordedTile(1), (HexMapPos{1, 1}));
}

} // namespace
} // namespace Battle
