#pragma once

#include <cstdint>

#include "battle/core/BattleFwd.h"
#include "battle/core/BattleNumber.h"
#include "battle/core/EnumFlags.h"

namespace Battle {

/// Flags, one for each behaviour.
enum class EBehaviorNames : uint8_t { None = 0, Idle = 1, Attack = 2, Skill = 4, Move = 8, Sleep = 16, Death = 32 };

constexpr Quarn::EnumTable NamesOf(EBehaviorNames) {
    using enum EBehaviorNames;
    return Quarn::FlagNames<None, Idle, Attack, Skill, Move, Sleep, Death>();
}

/// One thing that an actor can be doing, as `BattleBehaviorSystem` sees it. An actor has one instance of each behaviour
/// for its whole life, and the system starts and stops them.
class IBehaviorScriptable {
public:
    IBehaviorScriptable(const IBehaviorScriptable&) = delete;
    IBehaviorScriptable& operator=(const IBehaviorScriptable&) = delete;
    virtual ~IBehaviorScriptable() = default;

    EBehaviorNames Name() const { return mName; }

    template <class T>
    bool Is() const {
        return mName == T::NAME;
    }

    /// Null when this is another behaviour.
    template <class T>
    T* As() {
        return Is<T>() ? static_cast<T*>(this) : nullptr;
    }

    /// False also for a behaviour that began before the scene's first step.
    bool IsRunning() const { return BeginTime.RawValue > 0; }
    BattleNumber ElapsedTime() const;

    /// An equal or higher priority takes a running behaviour's place.
    virtual uint8_t Priority() const { return 0; }
    /// Whether `other` may run beside this one.
    virtual bool IsFriend(const IBehaviorScriptable& /*other*/) const { return false; }

    virtual void Initialize() {}
    virtual void Uninitialize() {}
    virtual void OnEnd() {}
    virtual void Update() {}
    virtual void Describe(BattleStateWriter& /*writer*/) const {}

    BattleScene& Scene;
    BattleActor& Owner;
    /// 0 while the behaviour does not run.
    BattleNumber BeginTime;

protected:
    IBehaviorScriptable(BattleActor& owner, EBehaviorNames name);

private:
    EBehaviorNames mName;
};

struct NoBehaviorParam {};

/// The base of a behaviour that is started with a `T`.
template <class T = NoBehaviorParam>
class BaseBehaviorScriptable : public IBehaviorScriptable {
public:
    using Param = T;

    /// `isFirst` is false when the system only asks whether the running behaviour takes a second request.
    virtual bool CheckDo(bool isFirst, const T& /*newParam*/) const { return isFirst; }
    virtual void OnBegin(const T& param) = 0;
    /// A start while the behaviour already runs.
    virtual void DoAgain(const T& param) { OnBegin(param); }

protected:
    using IBehaviorScriptable::IBehaviorScriptable;
};

} // namespace Battle
