#pragma once

#include <concepts>
#include <cstddef>

#include "base/Errors.h"

namespace Quarn {

class LifetimeWatch;

/// The base of objects that others refer to without owning them. When the object ends, which may be well before it is
/// freed, every `Weak` handle and every `Delegate` bound to it tests as absent.
///
/// The watchers form an intrusive list, so watching never allocates. An object and its watchers belong to one thread.
class Tracked {
public:
    bool HasEnded() const { return mHasEnded; }

protected:
    Tracked() = default;
    /// A copy is another object: it has no watchers.
    Tracked(const Tracked&) noexcept {}
    Tracked& operator=(const Tracked&) noexcept { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
    ~Tracked() { EndLifetime(); }

    void EndLifetime() noexcept;

    /// Gives a pooled object a new life, which the watchers of its last one know nothing of.
    void RestartLifetime() noexcept {
        EndLifetime();
        mHasEnded = false;
    }

private:
    friend class LifetimeWatch;

    mutable LifetimeWatch* mFirstWatch = nullptr;
    bool mHasEnded = false;
};

/// Knows a `Tracked` object until that ends. The untyped core of `Weak` and `Delegate`.
class LifetimeWatch {
public:
    LifetimeWatch() = default;
    explicit LifetimeWatch(const Tracked* target) noexcept { Attach(target); }
    LifetimeWatch(const LifetimeWatch& other) noexcept { Attach(other.mTarget); }
    ~LifetimeWatch() { Detach(); }

    LifetimeWatch& operator=(const LifetimeWatch& other) noexcept {
        if (this != &other) {
            Detach();
            Attach(other.mTarget);
        }
        return *this;
    }

    const Tracked* Target() const { return mTarget; }

private:
    friend class Tracked;

    void Attach(const Tracked* target) noexcept;
    void Detach() noexcept;

    const Tracked* mTarget = nullptr;
    LifetimeWatch* mPrevious = nullptr;
    LifetimeWatch* mNext = nullptr;
};

/// A checked pointer to a `Tracked` object: null once the object has ended, and an error to use then.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : mObject(target), mWatch(target) {}

    template <class Derived>
        requires std::convertible_to<Derived*, T*>
    Weak(const Weak<Derived>& other) : Weak(other.Get()) {}

    T* Get() const { return mWatch.Target() != nullptr ? mObject : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }

    T& operator*() const {
        if (mWatch.Target() == nullptr) {
            throw AssertionError("use of an absent object");
        }
        return *mObject;
    }

    /// Whether the handle was given an object that has ended since, as opposed to none at all.
    bool IsExpired() const { return mObject != nullptr && mWatch.Target() == nullptr; }

    friend bool operator==(const Weak& left, const Weak& right) { return left.Get() == right.Get(); }
    friend bool operator==(const Weak& left, const T* right) { return left.Get() == right; }
    friend bool operator==(const Weak& left, std::nullptr_t) { return !left; }

private:
    T* mObject = nullptr;
    LifetimeWatch mWatch;
};

} // namespace Quarn
