#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Lifetime.h"
#include "base/events/EventHandler.h"

namespace Quarn {

class FEventAutoRemoveListener;

/// The base of everything that raises events. An event is a plain record, and its type is its name:
///
///     bool Shield::OnBeHit(BeHitEvent& event);                        // capture: may change the record, or refuse
///     void Hud::OnBeHit(FEvent& dispatcher, const BeHitEvent& event); // finish: is told that it happened
///
///     actor.Listen(this, &Hud::OnBeHit, level);
///     if (actor.DispatchCaptureEvent(event)) { ...; actor.DispatchFinishEvent(event); }
///
/// The highest level is called first, and among equal levels the latest registration. A dispatch allocates nothing: it
/// walks the live list by position. So a listener may remove itself freely, but removing one that is still to come
/// calls the running one again, and adding one that is still to come skips the next. Battles depend on this order.
///
/// A registration ends with either end: a `Tracked` listener falls silent when it ends, and an `FEvent` may be
/// destroyed even by its own listener.
class FEvent : public Tracked {
public:
    template <class Record>
    using CaptureHandlerDelegate = Delegate<bool(FEvent&, Record&)>;
    template <class Record>
    using FinishHandlerDelegate = Delegate<void(FEvent&, Record&)>;

    struct ListenData {
        EventHandler Handler;
        int32_t Level = 0;
        /// Only a mark: no dispatch acts on it.
        bool IsListenOnce = false;
    };

    FEvent() = default;
    FEvent(const FEvent&) = delete;
    FEvent& operator=(const FEvent&) = delete;
    virtual ~FEvent();

    /// Each call is a registration of its own, also for a handler that is there already.
    void Listen(const EventHandler& handler, int32_t level = 0, bool isListenOnce = false) {
        ListenImpl({handler, level, isListenOnce});
    }

    template <class Object, class Class, class Method>
    void Listen(Object* object, Method Class::*method, int32_t level = 0, bool isListenOnce = false) {
        Listen({object, method}, level, isListenOnce);
    }

    /// A registration that `owner` takes back when it is disposed.
    void Listen(FEventAutoRemoveListener& owner, const EventHandler& handler, int32_t level = 0,
                bool isListenOnce = false);

    template <class Object, class Class, class Method>
    void Listen(FEventAutoRemoveListener& owner, Object* object, Method Class::*method, int32_t level = 0,
                bool isListenOnce = false) {
        Listen(owner, {object, method}, level, isListenOnce);
    }

    /// Removes one registration of the handler, the one that would be called first.
    void RemoveListen(const EventHandler& handler) { RemoveListenImpl(handler); }

    template <class Object, class Class, class Method>
    void RemoveListen(Object* object, Method Class::*method) {
        RemoveListenImpl({object, method});
    }

    bool IsListen(const EventHandler& handler) const { return IsListenImpl(handler); }

    template <class Object, class Class, class Method>
    bool IsListen(Object* object, Method Class::*method) const {
        return IsListenImpl({object, method});
    }

    /// A dispatch that is under way still reaches the listeners that it had.
    virtual void ClearListens();

    /// Answers false as soon as a listener refuses. Listeners see `dispatcher` as the source, by default this object.
    template <class Record>
    bool DispatchCaptureEvent(Record&& record, FEvent* dispatcher = nullptr) {
        return DispatchCaptureImpl(Erase(record), dispatcher);
    }

    template <class Record>
    void DispatchFinishEvent(Record&& record, FEvent* dispatcher = nullptr) {
        DispatchFinishImpl(Erase(record), dispatcher);
    }

    /// Every dispatch passes through these two. They are public so that an override can hand the event on to another
    /// `FEvent`.
    virtual bool DispatchCaptureImpl(AnyEvent event, FEvent* dispatcher);
    virtual void DispatchFinishImpl(AnyEvent event, FEvent* dispatcher);

protected:
    /// In ascending order of level, and walked from the end.
    using ListenList = std::vector<ListenData>;

    /// Gets what a listener threw, and throws. If an override returns instead, the dispatch goes on.
    virtual void ThrowEventError(const std::exception& error, std::string_view text);

    virtual void ListenImpl(const ListenData& listener);
    virtual void RemoveListenImpl(const EventHandler& handler);
    virtual bool IsListenImpl(const EventHandler& handler) const;

private:
    friend class FEventAutoRemoveListener;

    struct ListenTable;

    template <class Record>
    static AnyEvent Erase(Record& record) {
        static_assert(!std::is_const_v<Record>, "listeners may change the record");
        return {&EVENT_TYPE<Record>, &record};
    }

    const std::shared_ptr<ListenList>& GetListenList(const EventType& type);
    std::shared_ptr<ListenList> FindListenList(const EventType& type) const;
    bool Dispatch(AnyEvent event, EEventStage stage, FEvent& dispatcher);

    /// Made by the first registration. Shared with running dispatches, which may outlive this object.
    std::shared_ptr<ListenTable> mListens;
};

/// Collects the registrations of one owner, an effect or a panel, and removes them all when it is disposed or
/// destroyed. Targets that are gone by then are passed over. It can be used again afterwards.
class FEventAutoRemoveListener {
public:
    FEventAutoRemoveListener() = default;
    /// A copy belongs to another owner: it has no registrations.
    FEventAutoRemoveListener(const FEventAutoRemoveListener&) {}
    FEventAutoRemoveListener& operator=(const FEventAutoRemoveListener& other);
    ~FEventAutoRemoveListener() { Dispose(); }

    void Listen(FEvent& target, const EventHandler& handler, int32_t level = 0, bool isListenOnce = false);

    template <class Object, class Class, class Method>
    void Listen(FEvent& target, Object* object, Method Class::*method, int32_t level = 0, bool isListenOnce = false) {
        Listen(target, {object, method}, level, isListenOnce);
    }

    void Dispose();

private:
    struct Registration {
        EventHandler Handle;
        std::weak_ptr<FEvent::ListenTable> Target;
    };

    std::vector<Registration> mHandles;
};

} // namespace Quarn
