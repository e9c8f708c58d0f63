/*
 * Manages the bench slots, where a Sid of 0 marks a free one, and the merging of copies. AddItem
 * fills a slot and then calls RefreshActorStars, which looks on the bench first and takes only the
 * missing copies from the line-up. A merge on the bench puts the result back through AddItem,
 * while one that involves a fighter raises that fighter's star in place, and both go on to try the
 * next star.
 */
#include "battle/players/BattlePlayerActorBag.h"

#include <algorithm>

#include "base/math/MathEx.h"
#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/core/HasIndex.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattleSettings.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

constexpr size_t MERGE_COUNT = BattleDef::ACTOR_UP_STAR_COUNT;

uint8_t QualityOf(uint32_t sid) {
    return Config<BattleActorConfig>::Get(sid).Actor.Quality;
}

/// The first positions at which the bench or a line-up holds the hero, `limit` of them at most.
template <class List>
std::vector<int32_t> FindCopies(const List& heroes, uint32_t sid, uint8_t star, size_t limit) {
    std::vector<int32_t> positions;
    for (int32_t i = 0; HasIndex(heroes, i) && positions.size() < limit; ++i) {
        if (heroes[i].Sid == sid && heroes[i].Star == star) {
            positions.push_back(i);
        }
    }
    return positions;
}

} // namespace

void BattlePlayerActorBag::AddItem(Item item) {
    const auto slot = static_cast<int32_t>(std::ranges::find(Items, 0U, &Item::Sid) - Items.begin());
    if (!HasIndex(Items, slot)) {
        // When all 16 slots are taken, slot is 16 and the bench grows to 32, the power of two that
        // holds 17.
        Items.resize(Quarn::MathEx::GetNextPowerOfTwo(slot + 1));
    }
    Items[slot] = item;
    Player.DispatchFinishEvent(PlayerActorBagAddEvent{.Index = slot, .Item = item});
    RefreshActorStars(item.Sid, item.Star);
}

void BattlePlayerActorBag::RemoveItem(int32_t slot, bool isSell) {
    if (!HasItem(slot)) {
        return;
    }
    // The slot is emptied before the gold and the event, so listeners already find it free.
    const Item item = std::exchange(Items[slot], {});
    if (isSell) {
        Player.AddGold(BattlePlayer::GetActorSellValue(QualityOf(item.Sid), item.Star));
    }
    Player.DispatchFinishEvent(PlayerActorBagRemoveEvent{.Index = slot, .Item = item});
}

int32_t BattlePlayerActorBag::IndexOf(Item item) const {
    // The distance from the reverse end is the slot plus one: a match in slot 5 gives 6 - 1 = 5,
    // and no match gives 0 - 1 = -1.
    return static_cast<int32_t>(Items.rend() - std::find(Items.rbegin(), Items.rend(), item)) - 1;
}

void BattlePlayerActorBag::ToFighting(int32_t slot, HexMapPos tile) {
    if (!HasItem(slot) || !BattlePlayer::IsTileVacant(Player.Scene, tile) || CheckPopulation(Items[slot].Sid) > 0 ||
        Player.FightingActors.Count() >= BattlePlayer::MAX_FIGHTING_ACTORS) {
        return;
    }
    BattlePlayerFightActorData record{.Sid = Items[slot].Sid,
                                      .Star = Items[slot].Star,
                                      .StartFrame = Player.Scene.Frame(),
                                      .Pos = tile,
                                      .Equipments = std::vector<uint32_t>(BattleSettings::G().ActorEquipmentCount)};
    // No merge is tried here, since copies are counted over bench and line-up together and the
    // move leaves their number as it was.
    Player.AddFightingActor(record);
    RemoveItem(slot, false);
}

int32_t BattlePlayerActorBag::CheckPopulation(uint32_t sid) const {
    const int32_t cost = BattleSettings::G().ActorQualityPopulations.at(QualityOf(sid));
    // With 5 in use, a cost of 2 and a limit of 6 the result is 1, so the hero does not fit.
    return Quarn::WrapSub(Player.CurrentPopulation() + cost, Player.MaxPopulations());
}

bool BattlePlayerActorBag::RefreshActorStars(uint32_t sid, uint8_t star) {
    if (sid == 0 || star >= MAX_STAR) {
        return false;
    }
    const auto nextStar = static_cast<uint8_t>(star + 1);
    const std::vector<int32_t> slots = FindCopies(Items, sid, star, MERGE_COUNT);
    if (slots.size() == MERGE_COUNT) {
        EmptySlots(slots);
        // The slots are empty by now, so the merged hero can take one of them, and AddItem itself
        // looks for the next merge.
        AddItem({.Sid = sid, .Star = nextStar});
        return true;
    }
    // The limit is what the bench lacks: with one copy there, at most two fighters are used.
    const std::vector<int32_t> fighters = FindCopies(Player.FightingActors, sid, star, MERGE_COUNT - slots.size());
    if (slots.size() + fighters.size() < MERGE_COUNT) {
        return false;
    }
    MergeIntoLineUp(slots, fighters);
    // The star was raised in place without AddItem, so the next merge has to be tried explicitly.
    RefreshActorStars(sid, nextStar);
    return true;
}

void BattlePlayerActorBag::MergeIntoLineUp(std::span<const int32_t> slots, std::span<const int32_t> fighters) {
    // There is at least one fighter, since the bench alone fell short of a full merge. It has the
    // lowest index of those found, so removing the others does not shift it.
    const int32_t kept = fighters.front();
    BattlePlayerFightActorData& record = Player.FightingActors[kept];
    ++record.Star;
    // In mid-fight only the record gets the new star, and the actor keeps its old one until the
    // next sync.
    if (Player.Scene.Script->IsResting()) {
        Player.GetFightingActor(kept).Star = record.Star;
        // Effects act in a rest too, so the hero may have lost its tile to another. It then stays where it is.
        if (Player.Scene.Map.IsValid(record.Pos, BattleObject::FREE_TILE)) {
            Player.FightingActorDataSync(kept, false);
        }
    }
    EmptySlots(slots);
    // From the back, since a removal moves the later records up.
    for (size_t i = fighters.size() - 1; i > 0; --i) {
        Player.RemoveFightingActor(fighters[i], false);
    }
}

void BattlePlayerActorBag::EmptySlots(std::span<const int32_t> slots) {
    for (const int32_t slot : slots) {
        RemoveItem(slot, false);
    }
}

bool BattlePlayerActorBag::HasItem(int32_t slot) const {
    return HasIndex(Items, slot) && Items[slot].Sid != 0;
}

void BattlePlayerActorBag::Describe(BattleStateWriter& writer) const {
    for (const Item& item : Items) {
        writer.Write("Benched", item.Sid);
        writer.Write("Star", item.Star);
    }
}

} // namespace Battle
