#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "base/Delegate.h"

namespace Quarn {

class FEvent;

/// The identity of an event's record type. There is one instance per type, so addresses compare.
struct EventType {
    const std::type_info& Info;
};

template <class Record>
inline constexpr EventType EVENT_TYPE{typeid(Record)};

/// An event on its way to the listeners: the raiser's record, of any type.
struct AnyEvent {
    const EventType* Type;
    void* Record;
};

enum class EEventStage : uint8_t { Capture, Finish };

/// A listener of one event type in one stage, both read off the method or function that it is made from.
///
/// One that answers `bool` is a capture listener, one that answers nothing a finish listener. It takes
/// `(FEvent& dispatcher, Record&)` or only `(Record&)`, and the record may be const. Handlers made from the same object
/// and method are equal.
class EventHandler {
public:
    template <class Object, class Class, class Result, class... Args>
    EventHandler(Object* object, Result (Class::*method)(Args...))
        : EventHandler(Delegate<Result(Args...)>(object, method)) {}

    template <class Object, class Class, class Result, class... Args>
    EventHandler(Object* object, Result (Class::*method)(Args...) const)
        : EventHandler(Delegate<Result(Args...)>(object, method)) {}

    template <class Result, class... Args>
    EventHandler(Result (*function)(Args...)) : EventHandler(Delegate<Result(Args...)>(function)) {}

    template <class Result, class Record>
    EventHandler(const Delegate<Result(FEvent&, Record&)>& callback)
        : EventHandler(callback, EVENT_TYPE<std::remove_const_t<Record>>, StageOf<Result>(),
                       &Invoke<Result, Record, true>) {}

    template <class Result, class Record>
    EventHandler(const Delegate<Result(Record&)>& callback)
        : EventHandler(callback, EVENT_TYPE<std::remove_const_t<Record>>, StageOf<Result>(),
                       &Invoke<Result, Record, false>) {}

    const EventType& Type() const { return *mType; }
    EEventStage Stage() const { return mStage; }

    /// False once the listener's `Tracked` object has ended.
    explicit operator bool() const { return static_cast<bool>(mCallback); }

    /// Answers false for a refusal. The listener may remove this very handler.
    bool operator()(FEvent& dispatcher, void* record) const { return mInvoke(mCallback, dispatcher, record); }

    friend bool operator==(const EventHandler& left, const EventHandler& right) {
        return left.mCallback == right.mCallback;
    }

private:
    using Invoker = bool (*)(const AnyDelegate&, FEvent&, void*);

    EventHandler(const AnyDelegate& callback, const EventType& type, EEventStage stage, Invoker invoke)
        : mCallback(callback), mType(&type), mInvoke(invoke), mStage(stage) {}

    template <class Result>
    static constexpr EEventStage StageOf() {
        static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool>, "a listener answers bool or nothing");
        return std::is_void_v<Result> ? EEventStage::Finish : EEventStage::Capture;
    }

    template <class Result, class Record, bool TakesDispatcher>
    static bool Invoke(const AnyDelegate& callback, FEvent& dispatcher, void* record) {
        const auto call = [&] {
            if constexpr (TakesDispatcher) {
                return Delegate<Result(FEvent&, Record&)>::FromAny(callback)(dispatcher, *static_cast<Record*>(record));
            } else {
                return Delegate<Result(Record&)>::FromAny(callback)(*static_cast<Record*>(record));
            }
        };
        if constexpr (std::is_void_v<Result>) {
            call();
            return true;
        } else {
            return call();
        }
    }

    AnyDelegate mCallback;
    const EventType* mType;
    Invoker mInvoke;
    EEventStage mStage;
};

} // namespace Quarn
