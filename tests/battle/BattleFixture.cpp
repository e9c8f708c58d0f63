/*
 * Builds a small battle world out of config rows written as text cells and runs a single scene in
 * it. The constructor refills the shared config tables, after which a test adds rows through the
 * Add methods and `ReadRow` turns their cells into records. `StartScene` replaces the current
 * scene, while `Scene` makes the default one on demand; `Spawn` and `Step` work on whichever is
 * current. A row must be in its table before a scene or `Spawn` looks it up.
 */
#include "tests/battle/BattleFixture.h"

#include <set>

#include "battle/BattleTypes.h"
#include "battle/bullets/BattleBulletConfig.h"
#include "battle/effects/BattleEffectData.h"
#include "battle/players/BattleSettings.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleSceneData.h"
#include "battle/skills/BattleSkillData.h"

namespace Battle {
namespace {

class ArenaSceneScript : public SceneScript {
public:
    void Start() override {}
    void FightingUpdate() override {}
};

BattleSettings SmallEconomy() {
    // Prices and populations are indexed by quality, so a hero of quality 1 costs 3 gold and 2
    // population. The first level up costs 4, the second 8. At level 0 the weights {100, 0} let
    // the shop offer quality 0 alone.
    return {.ActorQualityPrices = {1, 3},
            .ActorQualityPopulations = {1, 2},
            .LevelActorShopRefreshQualityWeights = {{100, 0}, {50, 50}, {0, 100}},
            .LevelPopulations = {6, 8, 10},
            .LevelUpPrice = {4, 8},
            .ActorShopRefreshPrice = 2,
            .SellDiscount = 5000,
            .ItemShopRefreshPrices = {1, 2, 3},
            .ItemShopSellPrices = {2, 5, 10},
            .ItemShopRefreshWeights = {{100, 0, 0}, {10, 45, 45}, {100, 0, 0}},
            .ItemShopRefreshCountRange = {3, 6},
            .ActorEquipmentCount = 2};
}

} // namespace

BattleFixture::BattleFixture() {
    // The tables are static, so rows of an earlier test would otherwise still be there.
    Config<void>::Clear();
    RegisterBattleTypes();
    Quarn::TypeAssistant::Register<ArenaSceneScript>("Battle.ArenaSceneScript");

    Config<BattleSettings>::Add(BattleSettings::SID, SmallEconomy());
    Config<BattleSceneMapData>::Add(ARENA_SID, {.Sid = ARENA_SID,
                                                .Width = ARENA_SIZE,
                                                .MapTiles = std::vector<uint8_t>(ARENA_SIZE * ARENA_SIZE),
                                                .TeamAngles = {0, 180}});
    AddRow<BattleSceneData>(ARENA_SID, {{"MapSid", std::to_string(ARENA_SID)}, {"Script", "Arena"}});
    AddActor(DUMMY_SID);
}

BattleFixture::~BattleFixture() = default;

void BattleFixture::ReadRow(const Quarn::ConfigTable& table, Quarn::AnyRef record, const Cells& cells) {
    const Quarn::ConfigAttribute& attribute = table.Attribute.value();
    std::set<std::string> seen;
    Cells plainCells;
    for (const Quarn::ConfigCell& cell : cells) {
        const auto readField = attribute.CustomDeserializeFieldMethod;
        // The name is recorded first, so a repeated cell never reaches the custom reader either. A
        // cell which that reader accepts is kept out of the row read below.
        if (seen.insert(cell.Name).second && (readField == nullptr || !readField(record, cell.Name, cell.Text))) {
            plainCells.push_back(cell);
        }
    }
    const ConfigRow row(plainCells);
    if (attribute.CustomDeserializeMethod != nullptr) {
        attribute.CustomDeserializeMethod(record, row);
    } else {
        row.ReadFields(record);
    }
}

void BattleFixture::AddActor(uint32_t sid, Cells cells) {
    // Defaults go behind the caller's cells, because the first cell of a name counts: given {"Hp",
    // "5"}, the actor has 5 and the 1000 here is skipped.
    cells.insert(cells.end(), {{"Hp", "1000"},
                               {"HpMax", ""},
                               {"MpMax", ""},
                               {"PhysicalAttack", "100"},
                               // Below every draw, so that no hit is a crit by chance.
                               {"Crit", "-1"},
                               {"AttackDistance", "2"},
                               {"AttackTriggerTime", "0.5"},
                               {"AttackDurationTime", "1"}});
    AddRow<BattleActorConfig>(sid, std::move(cells));
}

void BattleFixture::AddEffect(uint32_t sid, const std::string& script, Cells cells) {
    cells.insert(cells.end(), {{"Script", script}, {"Duration", "-1"}, {"Stacks", "Coexist"}});
    AddRow<BattleEffectData>(sid, std::move(cells));
}

void BattleFixture::AddSkill(uint32_t sid, Cells cells) {
    AddRow<BattleSkillData>(sid, std::move(cells));
}

void BattleFixture::AddBullet(uint32_t sid, Cells cells) {
    AddRow<BattleBulletConfig>(sid, std::move(cells));
}

BattleScene& BattleFixture::StartScene(uint32_t sid, const std::vector<BattlePlayerData>& players, int32_t seed) {
    // Assigning destroys the previous scene, so references into it must not be used afterwards.
    mScene = std::make_unique<BattleScene>(sid, players, seed);
    mScene->Startup();
    return *mScene;
}

BattleScene& BattleFixture::Scene() {
    if (mScene == nullptr) {
        StartScene().Update();
    }
    return *mScene;
}

BattleActor& BattleFixture::Spawn(uint32_t sid, HexMapPos tile, uint8_t team, uint8_t star) {
    auto& actor = Scene().CreateObject<BattleActor>();
    actor.Team = team;
    actor.Star = star;
    // A refused tile fails the test but does not stop it: the actor still joins the scene.
    EXPECT_TRUE(actor.SetPosition(tile)) << tile.ToString();
    BattleActorConfig::CopyTo(sid, actor);
    Scene().AddObject(actor);
    return actor;
}

void BattleFixture::Step(int steps) {
    for (int i = 0; i < steps; ++i) {
        // Without a scene, the first call also makes one and updates it, so `Step(3)` then runs
        // four updates.
        Scene().Update();
    }
}

void BattleFixture::SetProperty(BattleActor& actor, EName name, int32_t value) {
    actor.Property.Set(nullptr, actor.Uid, name, value);
}

} // namespace Battle
