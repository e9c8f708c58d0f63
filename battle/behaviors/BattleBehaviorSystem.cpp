/*
 * Owns an actor's behaviours and lets at most two run at once, a main one and a sub one beside it.
 * `Decide` picks the slot for a request without changing anything; `Transition` then asks
 * listeners, clears the slot and begins the behaviour. Stopping the main one moves the sub up, and
 * an empty main slot falls back to idling. Listeners can start or stop behaviours in the middle of
 * these steps, so the slots are read again after events.
 */
#include "battle/behaviors/BattleBehaviorSystem.h"

#include "battle/actors/BattleActor.h"
#include "battle/behaviors/AttackBehavior.h"
#include "battle/behaviors/DeathBehavior.h"
#include "battle/behaviors/IdleBehavior.h"
#include "battle/behaviors/MoveBehavior.h"
#include "battle/behaviors/SleepBehavior.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/events/BattleEvents.h"
#include "battle/scene/BattleScene.h"
#include "battle/skills/SkillBehavior.h"

namespace Battle {
namespace {

// Each name is a single bit, so flags can be combined in the masks `mStopping` and `mTakingOver`;
// 0 stands for no behaviour.
uint8_t FlagOf(const IBehaviorScriptable* behavior) {
    return behavior != nullptr ? static_cast<uint8_t>(behavior->Name()) : 0;
}

} // namespace

template <class T>
void BattleBehaviorSystem::Create() {
    mBehaviors[SlotOf(T::NAME)] = std::make_unique<T>(Owner);
}

// Other methods go through all of `mBehaviors` without a null test, so every slot must be filled
// here.
BattleBehaviorSystem::BattleBehaviorSystem(BattleActor& owner) : Owner(owner) {
    Create<IdleBehavior>();
    Create<MoveBehavior>();
    Create<AttackBehavior>();
    Create<SkillBehavior>();
    Create<SleepBehavior>();
    Create<DeathBehavior>();
}

void BattleBehaviorSystem::Initialize() {
    for (const auto& behavior : mBehaviors) {
        behavior->Initialize();
    }
}

void BattleBehaviorSystem::Uninitialize() {
    // Uses `Vacate` and not `Stop`, which would move the sub up or start idling in an actor that
    // is leaving.
    Vacate(mCurrentSub);
    Vacate(mCurrentMain);
    for (const auto& behavior : mBehaviors) {
        behavior->BeginTime = 0;
        behavior->Uninitialize();
    }
}

void BattleBehaviorSystem::Update() {
    if (mCurrentMain == nullptr) {
        // The new idle behaviour gets its first update in the next frame.
        DoDefault();
        return;
    }
    mCurrentMain->Update();
    // Read only after the main update, which may have ended the main behaviour and moved the sub
    // into its place. The sub then waits until the next frame for its update.
    if (mCurrentSub != nullptr) {
        mCurrentSub->Update();
    }
}

IBehaviorScriptable* BattleBehaviorSystem::Get(EBehaviorNames name, bool isThrowOnError) const {
    const auto flag = static_cast<uint8_t>(name);
    // Turns down 0 and combinations of names, neither of which names one slot.
    if (std::has_single_bit(flag) && SlotOf(name) < BEHAVIOR_COUNT) {
        return mBehaviors[SlotOf(name)].get();
    }
    if (isThrowOnError) {
        throw Quarn::KeyNotFoundError("not found behavior: " + Quarn::EnumToString(name));
    }
    return nullptr;
}

bool BattleBehaviorSystem::IsRunning(EBehaviorNames name) const {
    const IBehaviorScriptable* behavior = Get(name);
    return behavior != nullptr && behavior->IsRunning();
}

BattleBehaviorSystem::EResult BattleBehaviorSystem::Decide(const Request& request) const {
    const IBehaviorScriptable& behavior = request.Behavior();
    // `CheckDo(false)` asks a running behaviour whether it may be renewed. If the main one
    // declines, it falls through to the priority test, which it passes against itself, and is
    // asked again as a fresh start.
    if (mCurrentMain == &behavior && request.CheckDo(false)) {
        return EResult::SuccessWithMain;
    }
    if (mCurrentSub == &behavior && request.CheckDo(false)) {
        return EResult::SuccessWithSub;
    }
    // Equal priority is enough to take over: a newcomer of 10 replaces a main behaviour of 10. A
    // lower one can only become the sub, and only if the main accepts it as a friend and it does
    // not rank below the present sub.
    if (mCurrentMain == nullptr || behavior.Priority() >= mCurrentMain->Priority()) {
        return request.CheckDo(true) ? EResult::SuccessWithMain : EResult::Failure;
    }
    const bool ranksBelowSub = mCurrentSub != nullptr && behavior.Priority() < mCurrentSub->Priority();
    if (ranksBelowSub || !mCurrentMain->IsFriend(behavior)) {
        return EResult::Failure;
    }
    return request.CheckDo(true) ? EResult::SuccessWithSub : EResult::Failure;
}

BattleBehaviorSystem::EResult BattleBehaviorSystem::Transition(const Request& request, EResult decision) {
    if (decision == EResult::Failure || !Owner.IsInScene()) {
        return EResult::Failure;
    }
    IBehaviorScriptable& behavior = request.Behavior();
    const bool isMain = decision == EResult::SuccessWithMain;
    DoBehaviorEvent event{.Behavior = &behavior, .IsMainBehavior = isMain};
    // Listeners may refuse here, while both slots are still untouched.
    if (!Owner.DispatchCaptureEvent(event)) {
        return EResult::Failure;
    }

    IBehaviorScriptable*& slot = isMain ? mCurrentMain : mCurrentSub;
    if (slot == &behavior) {
        request.Renew();
    } else {
        // Stopping the old behaviours raises events that may lead to another transition inside
        // this one, so the earlier mask is kept and put back instead of being cleared.
        const uint8_t alreadyTakingOver = mTakingOver;
        mTakingOver |= FlagOf(&behavior);
        if (isMain) {
            MakeRoomForMain(behavior);
        } else {
            Vacate(mCurrentSub);
        }
        mTakingOver = alreadyTakingOver;
        // Listeners of the events so far may have removed the actor, or started something else in the slot.
        if (!Owner.IsInScene() || slot != nullptr) {
            return EResult::Failure;
        }
        // The slot is filled before `Begin` because a behaviour may stop itself while starting, as
        // an attack with no duration does, and `Stop` only accepts a behaviour that holds a slot.
        slot = &behavior;
        behavior.BeginTime = Owner.Scene.Time();
        request.Begin();
    }
    Owner.DispatchFinishEvent(event);
    return decision;
}

void BattleBehaviorSystem::MakeRoomForMain(const IBehaviorScriptable& newcomer) {
    if (mCurrentMain == nullptr) {
        return;
    }
    // A friendly main behaviour is not ended; it moves to the sub slot and runs on, and the
    // previous sub makes way for it. Otherwise the main one ends, and the sub stays only if the
    // newcomer is its friend.
    if (newcomer.IsFriend(*mCurrentMain)) {
        Vacate(mCurrentSub);
        mCurrentSub = std::exchange(mCurrentMain, nullptr);
        return;
    }
    Vacate(mCurrentMain);
    if (mCurrentSub != nullptr && !newcomer.IsFriend(*mCurrentSub)) {
        Vacate(mCurrentSub);
    }
}

/// The behaviour keeps its slot while its stop is announced, so that listeners can tell main from sub. One of them may
/// start another behaviour there, which asks for this stop a second time.
void BattleBehaviorSystem::Vacate(IBehaviorScriptable*& slot) {
    IBehaviorScriptable* behavior = slot;
    const uint8_t flag = FlagOf(behavior);
    // The mark keeps a nested call from running `OnEnd` and the event twice. That call still
    // empties the slot below, so the newcomer can enter it.
    if (behavior != nullptr && (mStopping & flag) == 0) {
        mStopping |= flag;
        behavior->OnEnd();
        Owner.DispatchFinishEvent(StopBehaviorEvent{.Behavior = behavior});
        behavior->BeginTime = 0;
        mStopping &= ~flag;
    }
    // If a listener has put another behaviour in the slot meanwhile, that one stays.
    if (slot == behavior) {
        slot = nullptr;
    }
}

bool BattleBehaviorSystem::Stop(IBehaviorScriptable* behavior, bool doDefault) {
    if (behavior == nullptr || (behavior != mCurrentMain && behavior != mCurrentSub)) {
        return false;
    }
    if (behavior == mCurrentSub) {
        Vacate(mCurrentSub);
        return true;
    }
    Vacate(mCurrentMain);
    // A listener may have filled the main slot during the stop. The sub then stays where it is and
    // no default is started.
    if (mCurrentMain == nullptr) {
        mCurrentMain = std::exchange(mCurrentSub, nullptr);
    }
    if (doDefault && mCurrentMain == nullptr) {
        DoDefault();
    }
    return true;
}

// Starts no default; the next `Update` finds the main slot empty and does so.
void BattleBehaviorSystem::StopAll() {
    Vacate(mCurrentMain);
    Vacate(mCurrentSub);
}

void BattleBehaviorSystem::DoDefault() {
    // Skips `Decide`, so neither priority nor `CheckDo` is asked. A listener can still refuse; the
    // slot then stays empty and `Update` tries again in the next frame.
    Transition(TypedRequest<NoBehaviorParam>(Get<IdleBehavior>(), {}), EResult::SuccessWithMain);
}

void BattleBehaviorSystem::Describe(BattleStateWriter& writer) const {
    writer.Write("Main", FlagOf(mCurrentMain));
    writer.Write("Sub", FlagOf(mCurrentSub));
    for (const IBehaviorScriptable* running : {mCurrentMain, mCurrentSub}) {
        if (running != nullptr) {
            writer.Write("BeginTime", running->BeginTime);
        }
    }
    for (const auto& behavior : mBehaviors) {
        behavior->Describe(writer);
    }
}

} // namespace Battle
