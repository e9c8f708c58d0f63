#include "base/events/FEvent.h"

#include <algorithm>

#include "base/logging/FDebug.h"
#include "base/text/DemangledName.h"

namespace Quarn {
namespace {

std::string HandlerText(const EventType& type, EEventStage stage) {
    return fmt::format("{}HandlerDelegate<{}>", stage == EEventStage::Capture ? "Capture" : "Finish",
                       DemangledName(type.Info));
}

Error DispatchError(const std::exception& error, std::string_view text) {
    return Error(fmt::format("dispatch event error: {0}\n{1}", text, FDebug::Describe(error)));
}

} // namespace

struct FEvent::ListenTable {
    struct Row {
        const EventType* Type;
        std::shared_ptr<ListenList> Listeners;
    };

    /// Null once the `FEvent` is destroyed.
    FEvent* Owner = nullptr;
    /// Few enough for a plain search to beat a hash.
    std::vector<Row> Rows;
};

FEvent::~FEvent() {
    if (mListens != nullptr) {
        mListens->Owner = nullptr;
    }
}

void FEvent::Listen(FEventAutoRemoveListener& owner, const EventHandler& handler, int32_t level, bool isListenOnce) {
    owner.Listen(*this, handler, level, isListenOnce);
}

void FEvent::ClearListens() {
    if (mListens != nullptr) {
        mListens->Rows.clear();
    }
}

bool FEvent::DispatchCaptureImpl(AnyEvent event, FEvent* dispatcher) {
    return Dispatch(event, EEventStage::Capture, dispatcher != nullptr ? *dispatcher : *this);
}

void FEvent::DispatchFinishImpl(AnyEvent event, FEvent* dispatcher) {
    Dispatch(event, EEventStage::Finish, dispatcher != nullptr ? *dispatcher : *this);
}

void FEvent::ThrowEventError(const std::exception& error, std::string_view text) {
    throw DispatchError(error, text);
}

void FEvent::ListenImpl(const ListenData& listener) {
    const std::shared_ptr<ListenList>& list = GetListenList(listener.Handler.Type());
    // Listeners that have ended are swept only between dispatches, whose positions they would shift.
    const bool isBeingWalked = list.use_count() > 1;
    if (!isBeingWalked) {
        std::erase_if(*list, [](const ListenData& known) { return !known.Handler; });
    }
    list->insert(std::ranges::upper_bound(*list, listener.Level, {}, &ListenData::Level), listener);
}

void FEvent::RemoveListenImpl(const EventHandler& handler) {
    if (const auto list = FindListenList(handler.Type())) {
        const auto last = std::ranges::find(list->rbegin(), list->rend(), handler, &ListenData::Handler);
        if (last != list->rend()) {
            list->erase(std::next(last).base());
        }
    }
}

bool FEvent::IsListenImpl(const EventHandler& handler) const {
    const auto list = FindListenList(handler.Type());
    return handler && list != nullptr && std::ranges::find(*list, handler, &ListenData::Handler) != list->end();
}

const std::shared_ptr<FEvent::ListenList>& FEvent::GetListenList(const EventType& type) {
    if (mListens == nullptr) {
        mListens = std::make_shared<ListenTable>();
        mListens->Owner = this;
    }
    auto& rows = mListens->Rows;
    const auto row = std::ranges::find(rows, &type, &ListenTable::Row::Type);
    if (row != rows.end()) {
        return row->Listeners;
    }
    rows.push_back({&type, std::make_shared<ListenList>()});
    return rows.back().Listeners;
}

std::shared_ptr<FEvent::ListenList> FEvent::FindListenList(const EventType& type) const {
    if (mListens == nullptr) {
        return nullptr;
    }
    const auto row = std::ranges::find(mListens->Rows, &type, &ListenTable::Row::Type);
    return row != mListens->Rows.end() ? row->Listeners : nullptr;
}

bool FEvent::Dispatch(AnyEvent event, EEventStage stage, FEvent& dispatcher) {
    // Both are held for the whole walk: a listener may clear the table, or destroy this object.
    const std::shared_ptr<ListenList> list = FindListenList(*event.Type);
    if (list == nullptr) {
        return true;
    }
    const std::shared_ptr<ListenTable> table = mListens;

    for (size_t i = list->size(); i-- > 0 && table->Owner != nullptr;) {
        if (i >= list->size()) {
            continue;
        }
        const EventHandler& handler = (*list)[i].Handler;
        if (handler.Stage() != stage || !handler) {
            continue;
        }
        try {
            if (!handler(dispatcher, event.Record)) {
                return false;
            }
        } catch (const std::exception& error) {
            if (table->Owner == nullptr) {
                throw DispatchError(error, HandlerText(*event.Type, stage));
            }
            ThrowEventError(error, HandlerText(*event.Type, stage));
        }
    }
    return true;
}

FEventAutoRemoveListener& FEventAutoRemoveListener::operator=(const FEventAutoRemoveListener& other) {
    if (this != &other) {
        Dispose();
    }
    return *this;
}

void FEventAutoRemoveListener::Listen(FEvent& target, const EventHandler& handler, int32_t level, bool isListenOnce) {
    target.Listen(handler, level, isListenOnce);
    mHandles.push_back({handler, target.mListens});
}

void FEventAutoRemoveListener::Dispose() {
    for (const Registration& registration : mHandles) {
        const auto table = registration.Target.lock();
        if (table != nullptr && table->Owner != nullptr) {
            table->Owner->RemoveListen(registration.Handle);
        }
    }
    mHandles.clear();
}

} // namespace Quarn
