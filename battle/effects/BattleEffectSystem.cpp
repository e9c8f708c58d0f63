/*
 * Adds, refreshes, steps and removes the effects of one object. An addition applies the stacking
 * rule, asks the listeners, and then refreshes the present script or creates, begins and lists a
 * new one. `mAllEffects` holds the listed scripts in order; `mSidEffects` holds at most one for
 * each sid, the last listed, and is what `Find` searches. The scene owns the scripts, so the
 * pointers here outlast a script's end. Events and hooks may end scripts or take the owner out of
 * the scene, so both are checked again after them.
 */
#include "battle/effects/BattleEffectSystem.h"

#include "base/logging/FDebug.h"
#include "battle/actors/BattleActor.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/events/BattleEvents.h"
#include "battle/scene/BattleScene.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

/// Counts one addition for as long as it is under way.
class NestingGuard {
public:
    NestingGuard(int32_t& depth, uint32_t sid) : mDepth(depth) {
        // Checked before counting: a constructor that throws gets no destructor call, so a depth
        // raised first would never come down.
        if (mDepth >= BattleEffectSystem::MAX_NESTING) {
            throw Quarn::InvalidOperationError(fmt::format("effects add each other without end, EffectSid:{}", sid));
        }
        ++mDepth;
    }

    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    ~NestingGuard() { --mDepth; }

private:
    int32_t& mDepth;
};

// A script that has never triggered is due at once. With an interval of 0.5 s, 15 frames, one that
// triggered at frame 100 is due again at 115.
bool IsTriggerDue(const BattleEffectScript& script, uint32_t frame) {
    return script.TriggerInterval >= 0 &&
           (script.LastTriggerFrame == 0 ||
            frame - script.LastTriggerFrame >= BattleTimer::ToFrames(script.TriggerInterval));
}

// A negative duration never runs out, but losing the last stack ends such an effect too.
bool HasExpired(const BattleEffectScript& script, BattleNumber now) {
    return (script.Duration >= 0 && now - script.StartTime >= script.Duration) || script.StacksCount <= 0;
}

} // namespace

BattleEffectSystem::BattleEffectSystem(BattleObject& owner) : Scene(owner.Scene), Owner(owner) {}

BattleEffectScript* BattleEffectSystem::Find(uint32_t sid) const {
    for (BattleEffectScript* script : mSidEffects) {
        if (script->Data.Sid == sid) {
            return script;
        }
    }
    return nullptr;
}

BattleEffectScript* BattleEffectSystem::AddConfigEffect(uint32_t sid, BattleUid addedbyUid, int32_t addStacksCount) {
    FDebug::Assert(!addedbyUid.IsEmpty());
    const BattleEffectData& data = Config<BattleEffectData>::GetRef(sid);
    const BattleActor* actor = Owner.Uid.GetActor(Scene);
    if (actor == nullptr || !Owner.IsInScene()) {
        return nullptr;
    }
    // The depth belongs to the scene, so a chain of additions that runs across several objects is
    // counted as one.
    const NestingGuard guard(Scene.mEffectNesting, sid);

    BattleEffectScript* refreshed = nullptr;
    if (BattleEffectScript* present = Find(data.Sid)) {
        switch (data.Stacks) {
            case EBattleEffectStacks::No: return nullptr;
            case EBattleEffectStacks::RemoveOld: Remove(*present); break;
            // Only the start time moves: the stacks stay and no event is sent.
            case EBattleEffectStacks::ResetTime: present->StartTime = Scene.Time(); return present;
            case EBattleEffectStacks::StacksCount: refreshed = present; break;
            default: break;
        }
    }

    AddEffectEvent event{.Sid = sid, .AddedbyUid = addedbyUid, .AddStacksCount = addStacksCount};
    if (!Owner.DispatchCaptureEvent(event)) {
        // A refusal still returns the present script if the effect stacks, and null otherwise.
        return refreshed;
    }
    if (!Owner.IsInScene()) {
        return nullptr;
    }
    BattleEffectScript* script = refreshed;
    // A listener may have ended the script that was to be refreshed; a new one then takes its
    // place.
    if (script != nullptr && !script->HasEnded()) {
        Restart(*script, addedbyUid, actor->Star);
        // With 2 stacks present and 3 added, this asks for 5. The time is restarted first, so the
        // stack hook already sees the new duration.
        script->SetStacksCount(Quarn::WrapAdd(script->StacksCount, event.AddStacksCount));
    } else {
        script = &Create(data, sid);
        Restart(*script, addedbyUid, actor->Star);
        Begin(*script, event.AddStacksCount);
    }
    event.Script = script;
    Owner.DispatchFinishEvent(event);
    return script;
}

void BattleEffectSystem::AddConfigEffects(std::span<const uint32_t> sids, BattleUid addedbyUid,
                                          int32_t addStacksCount) {
    for (const uint32_t sid : sids) {
        AddConfigEffect(sid, addedbyUid, addStacksCount);
    }
}

void BattleEffectSystem::AddConfigEffects(std::span<const BattleSidCount> sids, BattleUid addedbyUid) {
    for (const BattleSidCount effect : sids) {
        AddConfigEffect(effect.Sid, addedbyUid, effect.Count);
    }
}

BattleEffectScript& BattleEffectSystem::Create(const BattleEffectData& data, uint32_t sid) {
    // The cast gives null when the configured type is not an effect script.
    const auto script =
        std::dynamic_pointer_cast<BattleEffectScript>(std::shared_ptr<Quarn::IDataSerializable>(data.Script.New()));
    if (script == nullptr) {
        const Quarn::TypeInfo* type = data.Script.Type;
        throw Quarn::AssertionError(fmt::format("OwnerUid:{0} EffectSid:{1} not found script: {2}",
                                                Owner.Uid.ToString(), sid, type != nullptr ? type->FullName() : ""));
    }
    // Owned by the scene before it begins, since the lists here hold plain pointers.
    Scene.mOwnedEffects.push_back(script);
    script->Scene = &Scene;
    script->Owner = &Owner;
    script->Data = data;
    return *script;
}

// Leaves `LastTriggerFrame` alone, so a refresh does not shift the rhythm of the triggers.
void BattleEffectSystem::Restart(BattleEffectScript& script, BattleUid addedbyUid, uint8_t star) const {
    script.AddedbyUid = addedbyUid;
    script.Duration = script.Data.Duration.Get(star);
    script.TriggerInterval = script.Data.TriggerInterval.Get(star);
    script.StartTime = Scene.Time();
}

/// A script begins before it is listed. One that never gets listed is ended here, or nothing else would end it.
void BattleEffectSystem::Begin(BattleEffectScript& script, int32_t stacksCount) {
    try {
        // The script is not listed yet, so an addition of the same sid made from these hooks does
        // not find it.
        script.SetStacksCount(stacksCount);
        script.OnBegin();
    } catch (...) {
        script.Abandon();
        Scene.mHasEndedEffects = true;
        throw;
    }
    if (Owner.IsInScene()) {
        List(script, mAllEffects.size());
    } else {
        Release(script);
    }
}

void BattleEffectSystem::List(BattleEffectScript& script, size_t position) {
    // The position is capped because the list may have shrunk while listeners ran.
    mAllEffects.insert(mAllEffects.begin() + static_cast<ptrdiff_t>(std::min(position, mAllEffects.size())), &script);
    if (script.Data.Sid != 0) {
        ForgetSid(script.Data.Sid);
        mSidEffects.push_back(&script);
    }
}

void BattleEffectSystem::ForgetSid(uint32_t sid) {
    std::erase_if(mSidEffects, [sid](const BattleEffectScript* script) { return script->Data.Sid == sid; });
}

void BattleEffectSystem::Release(BattleEffectScript& script) {
    Scene.mHasEndedEffects = true;
    script.End();
}

void BattleEffectSystem::Remove(BattleEffectScript& script, int32_t stacksCount) {
    if (script.HasEnded()) {
        return;
    }
    // Of 5 stacks, a count of 2 leaves 3; a count of 5 or more, or one below 1, removes the
    // effect.
    if (stacksCount >= 1 && script.StacksCount > stacksCount) {
        script.SetStacksCount(script.StacksCount - stacksCount);
        return;
    }
    ForgetSid(script.Data.Sid);
    const auto listed = std::ranges::find(mAllEffects, &script);
    // Not listed means still beginning or already being removed, so a removal repeated by a
    // listener stops here.
    if (listed == mAllEffects.end()) {
        return;
    }
    const auto position = static_cast<size_t>(listed - mAllEffects.begin());
    mAllEffects.erase(listed);

    // A refusal holds only while the owner is in the scene. The script then returns to its old
    // place, which keeps the order of updates.
    if (!Owner.DispatchCaptureEvent(RemoveEffectEvent{}) && Owner.IsInScene()) {
        List(script, position);
        return;
    }
    Owner.DispatchFinishEvent(RemoveEffectEvent{.Script = &script});
    Release(script);
}

// Tells whether the effect was found, even if a listener then refused the removal.
bool BattleEffectSystem::Remove(uint32_t sid, int32_t stacksCount) {
    BattleEffectScript* script = Find(sid);
    if (script != nullptr) {
        Remove(*script, stacksCount);
    }
    return script != nullptr;
}

void BattleEffectSystem::Remove(std::span<const uint32_t> sids, int32_t stacksCount) {
    for (const uint32_t sid : sids) {
        Remove(sid, stacksCount);
    }
}

void BattleEffectSystem::Remove(std::span<const BattleSidCount> sids) {
    for (const BattleSidCount effect : sids) {
        Remove(effect);
    }
}

void BattleEffectSystem::ClearAll() {
    // Emptied first, so that a script which removes others as it ends finds none and announces nothing.
    mSidEffects.clear();
    const std::vector<BattleEffectScript*> scripts = std::exchange(mAllEffects, {});
    // Ends the last listed first, without the removal events, so no listener can refuse.
    for (auto script = scripts.rbegin(); script != scripts.rend(); ++script) {
        Release(**script);
    }
}

/// Walks by position, and steps back into range after each visit: a visit may remove any number of effects.
template <class Visitor>
void BattleEffectSystem::WalkBackward(Visitor visit) {
    // If five are listed and the first visit leaves two, the walk goes on with the second. Effects
    // appended during a visit wait for the next walk.
    for (size_t end = mAllEffects.size(); end > 0; end = std::min(end - 1, mAllEffects.size())) {
        visit(*mAllEffects[end - 1]);
    }
}

// The script's duration is the left side: `Less` with 0 removes the effects that never expire.
void BattleEffectSystem::ClearDuration(EBattleCompareOperator op, BattleNumber value) {
    WalkBackward([&](BattleEffectScript& script) {
        if (BattleUtility::Compare(script.Duration, op, value)) {
            Remove(script);
        }
    });
}

void BattleEffectSystem::Update() {
    WalkBackward([this](BattleEffectScript& script) { Step(script); });
}

// Triggers before it checks expiry, so an effect can still act in the frame in which its time runs
// out.
void BattleEffectSystem::Step(BattleEffectScript& script) {
    if (IsTriggerDue(script, Scene.Frame())) {
        script.Trigger();
        // Valid even if the trigger ended the script, which the scene still owns; `Remove` then
        // does nothing.
        script.LastTriggerFrame = Scene.Frame();
    }
    if (HasExpired(script, Scene.Time())) {
        Remove(script);
    }
}

// Follows list order, so the same effects in another order generally give another hash.
void BattleEffectSystem::Describe(BattleStateWriter& writer) const {
    for (const BattleEffectScript* script : mAllEffects) {
        script->Describe(writer);
    }
}

} // namespace Battle
