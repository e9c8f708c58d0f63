#pragma once

#include <any>
#include <utility>

#include "base/Errors.h"
#include "base/undo/UndoCommander.h"

namespace Quarn {

/// A command on an owner of type `T`. A derived command supplies `OnBegin` and `OnEnd`.
template <class T>
class BaseUndoCommand : public IUndoCommandable {
public:
    T* Owner() const { return mOwner; }
    void SetOwner(T* owner) { mOwner = owner; }

    std::any UntypedOwner() const override { return mOwner; }

    /// Throws a `TypeError` for anything but a `T*`.
    void SetUntypedOwner(const std::any& owner) override {
        T* const* typed = std::any_cast<T*>(&owner);
        if (typed == nullptr) {
            throw TypeError("the command is for another type of owner");
        }
        mOwner = *typed;
    }

    UndoCommander* Commander() const override { return mCommander; }
    void SetCommander(UndoCommander* commander) override { mCommander = commander; }

    void Finish() override {
        OnBegin();
        if (mCommander != nullptr) {
            mCommander->OnDoEvent(*this);
        }
    }

    void Initialize() override {}

private:
    T* mOwner = nullptr;
    UndoCommander* mCommander = nullptr;
};

/// A complete command that sets one value of its owner. A derived command only says how to read and write that value.
template <class TOwner, class TValue>
class BaseValueUndoCommand : public BaseUndoCommand<TOwner> {
public:
    TValue NewValue{};
    TValue OldValue{};

    virtual TValue Value() const = 0;
    virtual void SetValue(const TValue& value) = 0;

    using BaseUndoCommand<TOwner>::Finish;

    /// Remembers the present value for the undo, and sets the new one.
    void Finish(TValue value) {
        NewValue = std::move(value);
        OldValue = Value();
        this->Finish();
    }

    void OnBegin() override { SetValue(NewValue); }
    void OnEnd() override { SetValue(OldValue); }
};

} // namespace Quarn
