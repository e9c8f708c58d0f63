#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "base/Errors.h"
#include "base/collections/Elements.h"
#include "base/collections/SlimList.h"
#include "base/collections/SlotIterator.h"

namespace Quarn {

/// A pooled object that wants to know each time it has been handed out.
class IObjectPoolActivable {
public:
    virtual ~IObjectPoolActivable() = default;
    virtual void OnObjectPoolActivate() = 0;
};

/// A pooled object that wants to know each time it has been given back.
class IObjectPoolDeactivatable {
public:
    virtual ~IObjectPoolDeactivatable() = default;
    virtual void OnObjectPoolDeactivate() = 0;
};

/// A pooled object that carries its slot, so that giving it back needs no search.
struct IObjectPoolIndexable {
    /// Written once, by the pool that makes the object.
    int ObjectPoolIndex = -1;
};

/// Owns objects and hands them out for reuse, the one given back last first. An object keeps its address and its slot
/// for as long as the pool lives, and keeps its state between uses.
///
/// The hooks run after the pool's bookkeeping, so they may use the pool. A range-for visits the objects that are handed
/// out, in slot order, and may create and release objects as it goes.
template <class T>
class ObjectPool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;
    using iterator = Detail::SlotIterator<const ObjectPool, T>;

    /// A walk that gives objects back by their slot: `for (auto it = pool.GetEnumerator(); it.Next();)`.
    class Enumerator {
    public:
        explicit Enumerator(ObjectPool& owner) : mOwner(&owner) {}

        bool Next() {
            do {
                ++mIndex;
            } while (mIndex < mOwner->UsedSlots() && !mOwner->IsLive(mIndex));
            return mIndex < mOwner->UsedSlots();
        }

        T& Current() const { return mOwner->AtSlot(mIndex); }
        void ReleaseSelf() { mOwner->Release(mIndex); }
        void Reset() { mIndex = -1; }

    private:
        ObjectPool* mOwner;
        int mIndex = -1;
    };

    /// Makes new objects. Where it is not set or gives null, they are default-constructed.
    Factory CustomInstance;

    ObjectPool() = default;
    explicit ObjectPool(Factory customInstance) : CustomInstance(std::move(customInstance)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ObjectPool(ObjectPool&& source) noexcept { Swap(source); }
    ~ObjectPool() = default;

    ObjectPool& operator=(ObjectPool&& source) noexcept {
        ObjectPool(std::move(source)).Swap(*this);
        return *this;
    }

    int ActiveCount() const { return mActiveCount; }

    T& Create() {
        int index = 0;
        return Create(index);
    }

    /// Also reports the object's slot.
    T& Create(int& index) {
        if (mFreeIndex == NONE) {
            Alloc(1);
        }
        index = mFreeIndex;
        mFreeIndex = std::exchange(mEntries[index].NextFree, HANDED_OUT);
        ++mActiveCount;
        T& object = AtSlot(index);
        if (auto* activable = As<IObjectPoolActivable>(object)) {
            activable->OnObjectPoolActivate();
        }
        return object;
    }

    /// Makes objects ahead of their use. No hook runs, as they have not been handed out.
    void Alloc(int count) {
        for (int made = 0; made < count; ++made) {
            std::unique_ptr<T> object = NewObject();
            const int index = UsedSlots();
            if (auto* indexable = As<IObjectPoolIndexable>(*object)) {
                indexable->ObjectPoolIndex = index;
            }
            mEntries.Add({std::move(object), mFreeIndex});
            mFreeIndex = index;
        }
    }

    /// Throws, with nothing changed, for an object that is not handed out.
    void Release(T& value) { Release(SlotOf(value)); }

    void Release(int index) {
        if (!IsLive(index)) {
            throw Error(std::to_string(index) + " is invalid");
        }
        mEntries[index].NextFree = std::exchange(mFreeIndex, index);
        --mActiveCount;
        if (auto* deactivatable = As<IObjectPoolDeactivatable>(AtSlot(index))) {
            deactivatable->OnObjectPoolDeactivate();
        }
    }

    /// In slot order.
    void ReleaseAll() {
        for (Enumerator walk = GetEnumerator(); walk.Next();) {
            walk.ReleaseSelf();
        }
    }

    Enumerator GetEnumerator() { return Enumerator(*this); }
    iterator begin() const { return iterator(*this); }
    iterator end() const { return {}; }

private:
    friend iterator;

    static constexpr int NONE = -1;
    static constexpr int HANDED_OUT = -2;

    struct Entry {
        std::unique_ptr<T> Value;
        /// The slot below this one on the stack of given-back slots, or `NONE`, or `HANDED_OUT`.
        int NextFree = NONE;
    };

    /// A factory may make a derived object that has an interface which `T` lacks.
    template <class Interface>
    static Interface* As(T& object) {
        if constexpr (std::derived_from<T, Interface>) {
            return &object;
        } else if constexpr (std::is_polymorphic_v<T> && !std::is_final_v<T>) {
            return dynamic_cast<Interface*>(&object);
        } else {
            return nullptr;
        }
    }

    std::unique_ptr<T> NewObject() const {
        if (std::unique_ptr<T> object = CustomInstance ? CustomInstance() : nullptr) {
            return object;
        }
        if constexpr (std::is_default_constructible_v<T>) {
            return std::make_unique<T>();
        } else {
            throw InvalidOperationError("the pool has no way to make an object");
        }
    }

    int SlotOf(T& value) const {
        if (const auto* indexable = As<IObjectPoolIndexable>(value)) {
            return indexable->ObjectPoolIndex;
        }
        for (int index = 0; index < UsedSlots(); ++index) {
            if (&AtSlot(index) == &value) {
                return index;
            }
        }
        throw Error("not found activity value\n" + ElementText(value));
    }

    void Swap(ObjectPool& other) noexcept {
        std::swap(CustomInstance, other.CustomInstance);
        std::swap(mEntries, other.mEntries);
        std::swap(mFreeIndex, other.mFreeIndex);
        std::swap(mActiveCount, other.mActiveCount);
    }

    int UsedSlots() const { return mEntries.Count(); }
    bool IsLive(int index) const { return mEntries[index].NextFree == HANDED_OUT; }
    T& AtSlot(int index) const { return *mEntries[index].Value; }

    SlimList<Entry> mEntries;
    /// The slot that was given back last.
    int mFreeIndex = NONE;
    int mActiveCount = 0;
};

} // namespace Quarn
