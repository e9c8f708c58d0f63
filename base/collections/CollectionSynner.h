#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "base/collections/SlimDictionary.h"

namespace Quarn {

/// Compares a live collection with what it held at the previous `Update`, and reports the items that came and went.
/// Items are told apart by their uid; a removed one is reported as it was first seen.
template <class T, class TCollection = std::vector<T>>
class CollectionSynner {
public:
    using AddHandler = std::function<void(const T&)>;
    using RemoveHandler = std::function<void(const T&, uint32_t uid)>;
    using UidHandler = std::function<uint32_t(const T&)>;

    /// Not owned. The handlers must leave it as it is.
    const TCollection* Target;
    /// These two may be empty.
    AddHandler OnAddItemHandler;
    RemoveHandler OnRemoveItemHandler;
    UidHandler OnGetItemUidHandler;

    CollectionSynner(const TCollection* target, AddHandler addItemHandler, RemoveHandler removeItemHandler,
                     UidHandler getItemUidHandler)
        : Target(target),
          OnAddItemHandler(std::move(addItemHandler)),
          OnRemoveItemHandler(std::move(removeItemHandler)),
          OnGetItemUidHandler(std::move(getItemUidHandler)) {}

    /// Reports the new items in the collection's order, then the missing ones. Throws an `ArgumentError` at the second
    /// of two items that share a uid.
    void Update() {
        if (Target == nullptr) {
            throw Error("not found target");
        }
        ++mUpdate;
        for (const T& item : *Target) {
            Record(item);
        }
        ReportMissing();
    }

private:
    struct Seen {
        T Item{};
        uint64_t LastUpdate = 0;
    };

    void Record(const T& item) {
        const uint32_t uid = OnGetItemUidHandler(item);
        if (Seen* seen = mItems.Find(uid)) {
            if (std::exchange(seen->LastUpdate, mUpdate) == mUpdate) {
                throw ArgumentError("duplicate uid:" + std::to_string(uid));
            }
            return;
        }
        if (OnAddItemHandler) {
            OnAddItemHandler(item);
        }
        mItems.Add(uid, {item, mUpdate});
    }

    void ReportMissing() {
        for (auto pass = mItems.GetIterator(); pass.Next();) {
            if (pass.Value().LastUpdate == mUpdate) {
                continue;
            }
            if (OnRemoveItemHandler) {
                OnRemoveItemHandler(pass.Value().Item, pass.Key());
            }
            pass.RemoveSelf();
        }
    }

    SlimDictionary<uint32_t, Seen> mItems;
    /// The number of the update that is running or ran last.
    uint64_t mUpdate = 0;
};

} // namespace Quarn
