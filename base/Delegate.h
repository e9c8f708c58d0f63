#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "base/Lifetime.h"

namespace Quarn {

/// A `Delegate` of any signature, for containers that keep several kinds side by side.
class AnyDelegate {
public:
    /// False for an empty delegate, and for one whose `Tracked` object has ended.
    explicit operator bool() const { return mThunk != nullptr && (!mIsTracked || mWatch.Target() != nullptr); }

    /// The same method of the same object. A delegate of an ended object does not equal one of a new object that came
    /// to lie at its address.
    friend bool operator==(const AnyDelegate& left, const AnyDelegate& right) {
        return left.mObject == right.mObject && left.mThunk == right.mThunk && left.mCallee == right.mCallee &&
               left.mWatch.Target() == right.mWatch.Target();
    }

    /// For look-ups only: it comes from addresses, so no order may depend on it.
    uint32_t GetHashCode() const {
        const uint64_t mixed = (reinterpret_cast<uintptr_t>(mObject) * 31 + mCallee[0]) * 0x9E3779B97F4A7C15ULL;
        return static_cast<uint32_t>(mixed >> 32);
    }

protected:
    using Thunk = void (*)();
    /// Room for a pointer to a member function.
    using Callee = std::array<uintptr_t, 2>;

    void* mObject = nullptr;
    Thunk mThunk = nullptr;
    Callee mCallee{};
    LifetimeWatch mWatch;
    bool mIsTracked = false;
};

template <class Signature>
class Delegate;

/// A callback made of an object and one of its methods, `{this, &Hud::OnHit}`, or of a plain function. It never
/// allocates, and one made afresh from the same two equals the first, so it can be its own key for removal.
///
/// Bound to a `Tracked` object, it falls silent when the object ends: it tests false, and a call does nothing (or
/// throws, where an answer is due). A callback may overwrite or free the delegate that is calling it.
template <class Result, class... Args>
class Delegate<Result(Args...)> : public AnyDelegate {
public:
    using Function = Result (*)(Args...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// From a function, a static method or a lambda without captures.
    template <std::convertible_to<Function> F>
    Delegate(F callable) {
        if (const Function function = callable) {
            Bind(function, &CallFunction);
        }
    }

    template <class Object, class Class, class Method>
        requires std::is_invocable_r_v<Result, Method Class::*, Object*, Args...>
    Delegate(Object* object, Method Class::*method) {
        // Kept as the method's own class, so that it does not matter through which derived type it was bound.
        mObject = const_cast<Class*>(static_cast<const Class*>(object));
        Bind(method, &CallMethod<Class, Method>);
        if constexpr (std::convertible_to<Object*, const Tracked*>) {
            mWatch = LifetimeWatch(object);
            mIsTracked = true;
        }
    }

    /// Takes back a delegate that the caller knows to have this signature.
    static Delegate FromAny(const AnyDelegate& any) {
        Delegate typed;
        static_cast<AnyDelegate&>(typed) = any;
        return typed;
    }

    Result operator()(Args... args) const {
        if (*this) {
            return reinterpret_cast<TypedThunk>(mThunk)(mObject, mCallee, std::forward<Args>(args)...);
        }
        if constexpr (!std::is_void_v<Result>) {
            throw InvalidOperationError("call of an empty delegate");
        }
    }

private:
    using TypedThunk = Result (*)(void*, Callee, Args...);

    template <class Pointer>
    void Bind(Pointer pointer, TypedThunk thunk) {
        static_assert(sizeof(Pointer) <= sizeof(Callee));
        std::memcpy(mCallee.data(), &pointer, sizeof(Pointer));
        mThunk = reinterpret_cast<Thunk>(thunk);
    }

    template <class Pointer>
    static Pointer Unpack(const Callee& callee) {
        Pointer pointer;
        std::memcpy(&pointer, callee.data(), sizeof(Pointer));
        return pointer;
    }

    static Result CallFunction(void*, Callee callee, Args... args) {
        return Unpack<Function>(callee)(std::forward<Args>(args)...);
    }

    template <class Class, class Method>
    static Result CallMethod(void* object, Callee callee, Args... args) {
        const auto method = Unpack<Method Class::*>(callee);
        return static_cast<Result>((static_cast<Class*>(object)->*method)(std::forward<Args>(args)...));
    }
};

} // namespace Quarn
