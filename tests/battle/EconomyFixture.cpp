/*
 * Adds rounds, players and heroes to the arena and lets a test drive a battle by hand. Either
 * start method writes the rounds scene's row and then replaces the current scene, so actors placed
 * earlier are gone. Fights are decided by setting hit points to 0, and `FinishRound` then steps
 * the scene onward.
 */
#include "tests/battle/EconomyFixture.h"

#include "battle/effects/BattleEffectScript.h"
#include "battle/scene/BattleSceneData.h"

namespace Battle {
namespace {

class InertEffect : public BattleTriggerEffectScript {};

void AddRoundsScene(BattleSceneData data, const std::string& script) {
    data.ConfigDeserializeField("Script", script);
    Config<BattleSceneData>::Add(data.Sid, data);
}

} // namespace

EconomyFixture::EconomyFixture() {
    for (const uint32_t sid : {HERO_A, HERO_B, HERO_C}) {
        AddActor(sid, {{"MagicalAttack", "100"}, {"Mp", "10"}, {"MpMax", "50"}, {"DeathTime", "0.1"}});
    }
    AddActor(RARE_HERO, {{"Quality", "1"}});
    Quarn::TypeAssistant::Register<InertEffect>("Battle.InertEffect");
    AddEffect(MARK, "Inert", {{"Stacks", "StacksCount"}});

    // Rewrites the base fixture's map under the same sid, now with spawn points. A point is Y * 10
    // + X: the base at {0, 5} is 50, and 19, 59 and 99 lie in column 9 of rows 1, 5 and 9.
    BattleSceneMapData map = Config<BattleSceneMapData>::Get(ARENA_SID);
    map.Points = {{"base", {BASE_TILE.Y * ARENA_SIZE}}, {"enemys", {19, 59, 99}}};
    Config<BattleSceneMapData>::Add(ARENA_SID, map);
}

void EconomyFixture::StartPve(const std::string& fields, const BattlePlayerData& player) {
    AddRoundsScene({.Sid = ROUNDS_SID, .MapSid = ARENA_SID, .AddGold = ROUND_PAY, .RestTime = 10, .InitialGold = 15},
                   "PVE[BaseSid:9000]" + fields);
    StartScene(ROUNDS_SID, {player});
}

void EconomyFixture::StartPvp() {
    AddRoundsScene({.Sid = ROUNDS_SID, .MapSid = ARENA_SID, .AddGold = ROUND_PAY, .RestTime = 10}, "PVP");
    StartScene(ROUNDS_SID, {{.Team = 0}, {.Team = 1}});
}

BattleActor& EconomyFixture::Place(uint32_t sid, HexMapPos tile, int32_t player) {
    BattlePlayerFightActorData record{.Sid = sid, .Star = 1, .Pos = tile};
    Player(player).AddFightingActor(record);
    // `AddFightingActor` creates the actor and writes its uid into the record, which is how it is
    // found here.
    return *Scene().GetBattleObject<BattleActor>(record.Uid, true);
}

void EconomyFixture::Kill(BattleObject& actor) {
    SetProperty(*actor.As<BattleActor>(), EName::Hp, 0);
}

void EconomyFixture::KillTeam(uint8_t team) {
    for (BattleObject* object : Scene().BattleTeamObjects(team)) {
        Kill(*object);
    }
}

void EconomyFixture::FinishRound() {
    const int32_t round = Rounds().RoundIndex;
    for (int steps = 0; Rounds().RoundIndex == round && !Rounds().IsOver(); ++steps) {
        // Stops a round that nobody wins after 600 steps. The assertion leaves only this method,
        // so the calling test goes on.
        ASSERT_LT(steps, 2 * REST_STEPS) << "the round does not end";
        Step();
    }
}

} // namespace Battle
