/*
 * Holds one player's side of the battle and ties its records to the actors in the scene. Gold and
 * level changes go through a capture event, which can stop or rewrite them, and then a finish
 * event once the value is stored. Each line-up record names its actor by Uid, and adding or
 * removing a hero updates the list, the uid set, the population and the compositions together. The
 * record keeps the hero's own tile and star, which FightingActorDataSync copies back to the actor.
 */
#include "battle/players/BattlePlayer.h"

#include <algorithm>

#include "base/logging/FDebug.h"
#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/players/BattlePrices.h"
#include "battle/players/BattleSettings.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleSceneData.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

using Quarn::TruncateToInt;
using Quarn::WrapAdd;
using Quarn::WrapMul;

/// From level 2 on, a hero's values are multiplied by its level and by this.
constexpr double HERO_LEVEL_FACTOR = 0.8;

int32_t ClampLevel(int32_t level) {
    return std::clamp(level, 0, BattleSettings::G().MaxLevel());
}

int32_t PopulationOf(const BattleActor& actor) {
    return BattleSettings::G().ActorQualityPopulations.at(actor.ActorData.Quality);
}

template <class Predicate>
int32_t IndexWhere(const Quarn::SlimList<BattlePlayerFightActorData>& records, Predicate matches) {
    const auto found = std::find_if(records.begin(), records.end(), matches);
    return found != records.end() ? static_cast<int32_t>(found - records.begin()) : -1;
}

} // namespace

BattlePlayer::BattlePlayer(BattleScene& scene, const BattlePlayerData& data) : BattleEvent(scene), Data(data) {
    // Level tables are read with at(), so the level must be in range before anything uses it.
    Data.Level = ClampLevel(Data.Level);
    ItemShop.Open();
    // The scene's starting gold is added to what the data already holds, directly and without an
    // event.
    Data.Gold = WrapAdd(Data.Gold, Config<BattleSceneData>::GetRef(scene.Sid()).InitialGold);
}

void BattlePlayer::Start() {
    ActorShop.RefreshProducts(Level());
}

void BattlePlayer::SetGold(int32_t gold) {
    PlayerGoldChangeEvent event{.NewValue = gold};
    // An unchanged amount raises no event. After the capture the stored value is the event's,
    // which a listener may have altered.
    if (gold != Data.Gold && DispatchCaptureEvent(event)) {
        Data.Gold = event.NewValue;
        DispatchFinishEvent(event);
    }
}

void BattlePlayer::AddGold(int32_t amount) {
    SetGold(WrapAdd(Gold(), amount));
}

bool BattlePlayer::ConsumeGold(int32_t amount) {
    if (Gold() < amount) {
        return false;
    }
    SetGold(Quarn::WrapSub(Gold(), amount));
    return true;
}

void BattlePlayer::SetLevel(int32_t level) {
    // Clamping before the comparison means that a request beyond the top level, made at the top
    // level, changes nothing and raises no event.
    PlayerLevelChangeEvent event{.NewValue = ClampLevel(level)};
    if (event.NewValue != Data.Level && DispatchCaptureEvent(event)) {
        // A listener may have written a level outside the range, so the value is clamped again
        // before it is stored.
        event.NewValue = ClampLevel(event.NewValue);
        Data.Level = event.NewValue;
        DispatchFinishEvent(event);
    }
}

bool BattlePlayer::LevelUp() {
    const std::optional<int32_t> price = BattlePrices::LevelUp(Level());
    // The price is empty when there is no level to buy, and that is tested first, so no gold is
    // taken in that case.
    if (!price || !ConsumeGold(*price)) {
        return false;
    }
    SetLevel(Level() + 1);
    return true;
}

void BattlePlayer::SetAdditionPopulations(int32_t populations) {
    if (std::exchange(Data.AdditionPopulations, populations) != populations) {
        DispatchFinishEvent(PlayerPopulationChangeEvent{.Player = this});
    }
}

int32_t BattlePlayer::MaxPopulations() const {
    return WrapAdd(AdditionPopulations(), BattleSettings::G().LevelPopulations.at(Level()));
}

void BattlePlayer::ChangePopulation(int32_t change) {
    // The total is updated before the event, so listeners read the new population.
    mCurrentPopulation += change;
    DispatchFinishEvent(PlayerPopulationChangeEvent{.Player = this});
}

void BattlePlayer::AddFightingActor(BattlePlayerFightActorData& record) {
    auto& actor = Scene.CreateObject<BattleActor>();
    const bool isPlaced = actor.SetPosition(record.Pos);
    FDebug::Assert(isPlaced, "hero {0} cannot stand on {1}", record.Sid, record.Pos);
    record.Uid = actor.Uid.SelfUid;
    actor.Team = Data.Team;
    actor.Star = record.Star;
    actor.Angle = BattleUtility::GetTeamDefaultAngle(Scene.Sid(), Data.Team);
    // The configured values must be copied before the level is applied, because ApplyHeroLevel
    // multiplies what the actor already holds.
    BattleActorConfig::CopyTo(record.Sid, actor);
    ApplyHeroLevel(actor, record.Sid);

    // The Uid is filled in by now, as GetFightingActor finds the actor through it. The refresh
    // comes last because it may give effects to this very actor.
    FightingActors.Add(record);
    FightingActorUids.Add(record.Uid);
    Scene.AddObject(actor);
    ChangePopulation(PopulationOf(actor));
    Compos.Refresh();
}

void BattlePlayer::ApplyHeroLevel(BattleActor& actor, uint32_t sid) const {
    const auto level = Data.ActorLvs.find(sid);
    // A hero with no entry, or at level 1 or below, keeps its configured values.
    if (level == Data.ActorLvs.end() || level->second <= 1) {
        return;
    }
    for (const BattleProperty::EName name : BattleProperty::IntensifyProps) {
        int32_t& value = actor.ActorData.Prop(name).Value;
        // At level 2 a value of 100 becomes 2 * 0.8 * 100 = 160, with any fraction cut off.
        value = TruncateToInt(level->second * HERO_LEVEL_FACTOR * value);
    }
}

void BattlePlayer::RemoveFightingActor(int32_t index, bool isSell) {
    const BattleActor& actor = GetFightingActor(index);
    // The uid and star are read now, since after RemoveAt the index belongs to another record or
    // to none.
    const uint32_t uid = FightingActors[index].Uid;
    const uint8_t star = FightingActors[index].Star;
    if (Scene.Script->IsResting()) {
        Scene.RemoveObject(uid);
    }
    FightingActorUids.Remove(uid);
    FightingActors.RemoveAt(index);
    ChangePopulation(-PopulationOf(actor));
    if (isSell) {
        AddGold(GetActorSellValue(actor.ActorData.Quality, star));
    }
    // The record is already out of the list, so the refresh sees whether this was the last copy of
    // the hero.
    Compos.Refresh();
}

void BattlePlayer::SetFightingActorPos(int32_t index, HexMapPos tile, bool isRelease) {
    FightingActors[index].Pos = tile;
    FightingActorDataSync(index, isRelease);
}

void BattlePlayer::FightingActorDataSync(int32_t index, bool isRelease) {
    const BattlePlayerFightActorData& record = FightingActors[index];
    BattleActor& actor = GetFightingActor(index);
    actor.Star = record.Star;
    if (isRelease) {
        actor.ReleaseMapPos();
    }
    // An actor that already holds its own tile locked is not placed again. In other cases a
    // refused placement throws, so the record and the actor do not drift apart unnoticed.
    const bool isInPlace = actor.MapPosition() == record.Pos && actor.IsMapPositionLock();
    if (!isInPlace && !actor.SetPosition(record.Pos)) {
        throw Quarn::InvalidOperationError(fmt::format("reset position error {0}->{1}\n{2}",
                                                       actor.MapPosition().ToString(), record.Pos.ToString(),
                                                       actor.ToString()));
    }
}

BattleActor& BattlePlayer::GetFightingActor(int32_t index) const {
    return *Scene.GetBattleObject<BattleActor>(FightingActors[index].Uid, true);
}

int32_t BattlePlayer::FightingActorIndexOf(uint32_t uid) const {
    return IndexWhere(FightingActors, [uid](const auto& record) { return record.Uid == uid; });
}

int32_t BattlePlayer::FightingActorIndexAt(HexMapPos tile) const {
    return IndexWhere(FightingActors, [tile](const auto& record) { return record.Pos == tile; });
}

bool BattlePlayer::IsTileVacant(const BattleScene& scene, HexMapPos tile) {
    // The map alone is not enough: a fighter that has walked away leaves its tile free there,
    // while its record still claims it.
    const auto returnsThere = [tile](const auto& player) { return player->FightingActorIndexAt(tile) >= 0; };
    return scene.Map.IsValid(tile, BattleObject::FREE_TILE) && std::ranges::none_of(scene.Players, returnsThere);
}

int32_t BattlePlayer::GetActorSellValue(uint8_t quality, uint8_t star) {
    const BattleSettings& settings = BattleSettings::G();
    // With three copies to a merge, star 1 stands for 1 copy, star 2 for 3 and star 3 for 9. Star
    // 0 is worth nothing.
    int32_t copies = star > 0 ? 1 : 0;
    for (int merges = 1; merges < star; ++merges) {
        copies = WrapMul(copies, int32_t{BattleDef::ACTOR_UP_STAR_COUNT});
    }
    const int32_t scaled = WrapMul(WrapMul(settings.ActorQualityPrices.at(quality), copies), settings.SellDiscount);
    // The price is cut to whole tenths and then to whole gold, both towards zero: 26.95 becomes
    // 269 tenths and then 26.
    const int32_t tenths = TruncateToInt(scaled * BattleNumber::BASE_POINT_DECIMAL * 10.0);
    return tenths / 10;
}

std::string BattlePlayer::ToString() const {
    return fmt::format("{}|{}", Data.Id, Data.Name);
}

void BattlePlayer::Describe(BattleStateWriter& writer) const {
    writer.Section("Player", Data.Team);
    writer.Write("Gold", Data.Gold);
    writer.Write("Level", Data.Level);
    writer.Write("AdditionPopulations", Data.AdditionPopulations);
    writer.Write("CurrentPopulation", mCurrentPopulation);
    for (const BattlePlayerFightActorData& record : FightingActors) {
        writer.Write("Hero", record.Uid);
        writer.Write("Star", record.Star);
        writer.Write("Tile", Scene.Map.PosToIndex(record.Pos));
    }
    ActorShop.Describe(writer);
    ActorBag.Describe(writer);
    ItemShop.Describe(writer);
}

} // namespace Battle
