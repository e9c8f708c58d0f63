#pragma once

#include <utility>
#include <vector>

#include "platform/scene/Actions.h"
#include "platform/scene/Handler.h"

namespace Platform {

/// An event as a stored field. It runs the calls that its source wired to it, then the listeners that code has added,
/// in order. A clone gets the wired calls only.
template <class... Args>
class WiredEvent : public Actions {
public:
    using Listener = Handler<Args...>;

    /// An empty listener is ignored.
    void Add(Listener listener) {
        if (listener) {
            mListeners.push_back(std::move(listener));
        }
    }

    /// The wired calls stay.
    void RemoveListeners() { mListeners.clear(); }

    /// Changes that a listener makes to the event hold from the next time on.
    void Invoke(Args... args) const {
        const std::vector<Listener> listeners = mListeners;
        Actions::Invoke();
        for (const Listener& listener : listeners) {
            listener(args...);
        }
    }

private:
    std::vector<Listener> mListeners;
};

} // namespace Platform
