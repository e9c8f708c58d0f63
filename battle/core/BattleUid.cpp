/*
 * Looks up the objects behind the four ids in a given scene and spells the ids as text. No pointer
 * is kept: each call asks the scene again.
 */
#include "battle/core/BattleUid.h"

#include <fmt/core.h>

#include "battle/actors/BattleActor.h"
#include "battle/scene/BattleScene.h"

namespace Battle {

BattleObject* BattleUid::GetObject(const BattleScene& scene, bool isThrowOnError) const {
    return scene.GetBattleObject(SelfUid, isThrowOnError);
}

BattleActor* BattleUid::GetActor(const BattleScene& scene, bool isThrowOnError) const {
    return scene.GetBattleObject<BattleActor>(ActorUid, isThrowOnError);
}

BattleObject* BattleUid::GetParent(const BattleScene& scene, bool isThrowOnError) const {
    return scene.GetBattleObject(ParentUid, isThrowOnError);
}

BattleObject* BattleUid::GetRoot(const BattleScene& scene, bool isThrowOnError) const {
    return scene.GetBattleObject(RootUid, isThrowOnError);
}

// Object 12, created by actor 5, which has no creator of its own, reads "12#5#5#5".
std::string BattleUid::ToString() const {
    return fmt::format("{0}#{1}#{2}#{3}", SelfUid, ActorUid, ParentUid, RootUid);
}

} // namespace Battle
