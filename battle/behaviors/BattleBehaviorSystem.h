#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>

#include "battle/behaviors/BehaviorScriptable.h"

namespace Battle {

/// Runs the behaviours of one actor: a main one, and at most one more beside it. Priority and friendship decide whether
/// a request is refused, replaces the main behaviour, runs beside it or renews it. With nothing to do, the actor idles.
class BattleBehaviorSystem {
public:
    using EBehaviorNames = Battle::EBehaviorNames;
    enum class EResult : uint8_t { Failure, SuccessWithMain, SuccessWithSub };

    explicit BattleBehaviorSystem(BattleActor& owner);

    void Initialize();
    void Uninitialize();
    void Update();

    IBehaviorScriptable* CurrentMain() const { return mCurrentMain; }
    IBehaviorScriptable* CurrentSub() const { return mCurrentSub; }

    template <class T>
    T& Get() const {
        return static_cast<T&>(*mBehaviors[SlotOf(T::NAME)]);
    }

    /// Null, or an error, when `name` is not the flag of exactly one behaviour.
    IBehaviorScriptable* Get(EBehaviorNames name, bool isThrowOnError = false) const;

    template <class T>
    bool IsRunning() const {
        return Get<T>().IsRunning();
    }

    bool IsRunning(EBehaviorNames name) const;

    /// True while the behaviour's start is settled but those that it replaces are still being stopped.
    bool IsTakingOver(EBehaviorNames name) const { return (mTakingOver & static_cast<uint8_t>(name)) != 0; }

    /// What `Do` would answer, short of a listener's refusal.
    template <class T>
    EResult CheckDo(const typename T::Param& param = {}) const {
        return Decide(TypedRequest<typename T::Param>(Get<T>(), param));
    }

    template <class T>
    EResult Do(const typename T::Param& param = {}) {
        const TypedRequest<typename T::Param> request(Get<T>(), param);
        return Transition(request, Decide(request));
    }

    /// False when the behaviour was in neither slot. With `doDefault`, an actor that is left with nothing to do idles
    /// at once instead of at its next update.
    bool Stop(IBehaviorScriptable* behavior, bool doDefault = true);
    bool Stop(EBehaviorNames name, bool doDefault = true) { return Stop(Get(name), doDefault); }

    template <class T>
    bool Stop(bool doDefault = true) {
        return Stop(&Get<T>(), doDefault);
    }

    void StopAll();

    void Describe(BattleStateWriter& writer) const;

    BattleActor& Owner;

private:
    static constexpr size_t BEHAVIOR_COUNT = 6;

    /// A behaviour together with its start parameter, whatever the type of that.
    class Request {
    public:
        virtual IBehaviorScriptable& Behavior() const = 0;
        virtual bool CheckDo(bool isFirst) const = 0;
        virtual void Begin() const = 0;
        virtual void Renew() const = 0;

    protected:
        ~Request() = default;
    };

    template <class Param>
    class TypedRequest final : public Request {
    public:
        TypedRequest(BaseBehaviorScriptable<Param>& behavior, const Param& param)
            : mBehavior(behavior), mParam(param) {}

        IBehaviorScriptable& Behavior() const override { return mBehavior; }
        bool CheckDo(bool isFirst) const override { return mBehavior.CheckDo(isFirst, mParam); }
        void Begin() const override { mBehavior.OnBegin(mParam); }
        void Renew() const override { mBehavior.DoAgain(mParam); }

    private:
        BaseBehaviorScriptable<Param>& mBehavior;
        const Param& mParam;
    };

    static constexpr size_t SlotOf(EBehaviorNames name) { return std::countr_zero(static_cast<uint8_t>(name)); }

    template <class T>
    void Create();

    EResult Decide(const Request& request) const;
    EResult Transition(const Request& request, EResult decision);
    void MakeRoomForMain(const IBehaviorScriptable& newcomer);
    void Vacate(IBehaviorScriptable*& slot);
    void DoDefault();

    std::array<std::unique_ptr<IBehaviorScriptable>, BEHAVIOR_COUNT> mBehaviors;
    IBehaviorScriptable* mCurrentMain = nullptr;
    IBehaviorScriptable* mCurrentSub = nullptr;
    /// The flags of the behaviours whose stop is under way.
    uint8_t mStopping = 0;
    uint8_t mTakingOver = 0;
};

} // namespace Battle
