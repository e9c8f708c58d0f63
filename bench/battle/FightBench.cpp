#include <benchmark/benchmark.h>

#include "battle/BattleTypes.h"
#include "battle/actors/BattleActor.h"
#include "battle/bullets/BattleBulletConfig.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/events/BattleEvents.h"
#include "battle/players/BattlePlayerData.h"
#include "battle/players/BattleSettings.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleSceneData.h"
#include "battle/skills/BattleSkillData.h"
#include "bench/support/AllocationCount.h"
#include "serialization/configuration/Config.h"
#include "serialization/configuration/ConfigRow.h"

namespace Battle {
namespace {

using Cells = std::vector<Quarn::ConfigCell>;

constexpr uint32_t ARENA_SID = 1;
constexpr int32_t ARENA_SIZE = 20;
constexpr int32_t ROLE_COUNT = 4;
/// Twenty seconds: the approach and the thick of the fight, before the ranks have thinned.
constexpr int STEP_COUNT = 20 * BattleDef::FRAME_RATE;

class ArenaSceneScript : public SceneScript {
public:
    void Start() override {}
    void FightingUpdate() override {}
};

template <class T>
void AddRow(uint32_t sid, Cells cells, const Quarn::ConfigCell& script = {}) {
    cells.push_back({"Sid", std::to_string(sid)});
    T record;
    if constexpr (requires { &T::ConfigDeserializer; }) {
        record.ConfigDeserializer(ConfigRow(cells));
    } else {
        ConfigRow(cells).ReadFields(Quarn::AnyRef::Of(record));
        record.ConfigDeserializeField(script.Name, script.Text);
    }
    Config<T>::Add(sid, record);
}

void AddRole(uint32_t sid, Cells cells) {
    cells.insert(cells.end(), {{"Hp", "2000"},
                               {"HpMax", ""},
                               {"MpMax", "100"},
                               {"MpRecovery", "20"},
                               {"PhysicalAttack", "60"},
                               {"PhysicalResist", "20"},
                               {"MagicalAttack", "50"},
                               {"Crit", "1500"},
                               {"MoveSpeed", "20000"},
                               {"AttackSpeed", "9000"},
                               {"AttackTriggerTime", "0.4"},
                               {"AttackDurationTime", "0.9"},
                               {"DeathTime", "2"}});
    AddRow<BattleActorConfig>(sid, std::move(cells));
}

/// A swordsman with a sweeping skill, an archer who poisons, a guard with a halo, and a mage whose bolts bounce.
void FillTables() {
    RegisterBattleTypes();
    Quarn::TypeAssistant::Register<ArenaSceneScript>("Battle.ArenaSceneScript");
    Config<BattleSettings>::Add(BattleSettings::SID, {.ActorEquipmentCount = 3});
    Config<BattleSceneMapData>::Add(
        ARENA_SID, {.Sid = ARENA_SID, .Width = ARENA_SIZE, .MapTiles = std::vector<uint8_t>(ARENA_SIZE * ARENA_SIZE)});
    AddRow<BattleSceneData>(ARENA_SID, {{"MapSid", std::to_string(ARENA_SID)}}, {"Script", "Arena"});

    AddRow<BattleEffectData>(1, {{"Duration", "3"}, {"TriggerInterval", "1"}, {"Stacks", "ResetTime"}},
                             {"Script", "HitOwner[Hit:Magical#Resist#15]"});
    AddRow<BattleEffectData>(2, {{"Duration", "-1"}}, {"Script", "OnHitTargetTrigger[Count:3][TargetEffects:[1]]"});
    AddRow<BattleEffectData>(3, {{"Duration", "-1"}, {"TriggerInterval", "0.5"}},
                             {"Script", "HaloProp[Selector:0#3#Alive,!Enemy#][Props:[PhysicalResist=20]]"});

    AddRow<BattleBulletConfig>(1, {{"MoveSpeed", "10"}, {"HitAction", "Trace"}});
    AddRow<BattleBulletConfig>(2, {{"MoveSpeed", "8"},
                                   {"HitAction", "TraceRicochet"},
                                   {"HitActionParam1", "2"},
                                   {"Selector", "1#3#Alive,Enemy#Dist"}});
    AddRow<BattleSkillData>(1,
                            {{"Duration", "1"},
                             {"TriggerTime", "0.5"},
                             {"HitData", "Physical#All#120"},
                             {"Selector", "0#3#Alive,Enemy,Angle[90]#"}},
                            {"Action", "Hit"});

    AddRole(1, {{"AttackDistance", "2"}, {"Skills", "1"}});
    AddRole(2, {{"AttackDistance", "5"}, {"AttackBullet", "1"}, {"BirthAddEffects", "2"}});
    AddRole(3, {{"AttackDistance", "2"}, {"BirthAddEffects", "3"}});
    AddRole(4, {{"AttackDistance", "4"}, {"AttackBullet", "2"}});
}

/// Two blocks of ten ranks that face each other across the middle of the arena.
void Deploy(BattleScene& scene, int32_t actorCount) {
    constexpr int32_t RANKS = 10;
    for (int32_t i = 0; i < actorCount; ++i) {
        const int32_t place = i / 2;
        const int32_t column = 7 - place / RANKS;
        auto& actor = scene.CreateObject<BattleActor>();
        actor.Team = static_cast<uint8_t>(i % 2);
        actor.SetPosition(HexMapPos{actor.Team == 0 ? column : ARENA_SIZE - 1 - column, 5 + place % RANKS});
        BattleActorConfig::CopyTo(static_cast<uint32_t>(1 + place % ROLE_COUNT), actor);
        scene.AddObject(actor);
    }
}

/// Steps a scene, and counts what the steps that create no object and no effect allocate.
class AllocationWatch : public Quarn::Tracked {
public:
    explicit AllocationWatch(BattleScene& scene) : mScene(scene) { scene.Listen(this, &AllocationWatch::OnAddEffect); }

    void Step() {
        const uint32_t lastUid = mScene.GenUid();
        const uint64_t before = Bench::AllocationCount();
        mHasNewEffect = false;
        mScene.Update();
        if (mScene.GenUid() == lastUid && !mHasNewEffect) {
            ++QuietSteps;
            QuietAllocations += Bench::AllocationCount() - before;
        }
    }

    int QuietSteps = 0;
    uint64_t QuietAllocations = 0;

private:
    void OnAddEffect(const AddEffectEvent& added) {
        mHasNewEffect |= added.Script->StacksCount == added.AddStacksCount;
    }

    BattleScene& mScene;
    bool mHasNewEffect = false;
};

/// One iteration is a whole fight, building and freeing its scene included.
void Fight(benchmark::State& state) {
    using benchmark::Counter;
    FillTables();
    for (auto _ : state) {
        BattleScene scene(ARENA_SID, {}, 1);
        Deploy(scene, static_cast<int32_t>(state.range(0)));
        AllocationWatch watch(scene);
        for (int step = 0; step < STEP_COUNT; ++step) {
            watch.Step();
        }
        state.counters["QuietSteps"] = watch.QuietSteps;
        if (watch.QuietAllocations > 0) {
            state.SkipWithError("a step that created nothing has allocated");
            return;
        }
    }
    const double seconds = (BattleDef::FRAME_RATE_DELTA * STEP_COUNT).ToDouble();
    state.counters["PerStep"] = Counter(STEP_COUNT, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["GameSeconds"] = Counter(seconds, Counter::kIsIterationInvariantRate);
}

BENCHMARK(Fight)->ArgName("actors")->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Battle
