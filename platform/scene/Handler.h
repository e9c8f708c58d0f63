#pragma once

#include <functional>

#include "base/Delegate.h"

namespace Platform {

/// What a control calls back: a lambda, or `{object, &Class::Method}`, which falls silent when a `Tracked` object ends.
template <class... Args>
class Handler : public std::function<void(Args...)> {
public:
    using std::function<void(Args...)>::function;

    template <class Object, class Class, class Method>
    Handler(Object* object, Method Class::*method)
        : std::function<void(Args...)>(Quarn::Delegate<void(Args...)>(object, method)) {}

    /// Does nothing when empty. The call may replace this handler.
    void Invoke(Args... args) const {
        if (const Handler copy = *this) {
            copy(args...);
        }
    }
};

} // namespace Platform
