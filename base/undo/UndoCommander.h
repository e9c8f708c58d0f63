#pragma once

#include <any>
#include <concepts>
#include <memory>

#include "base/Delegate.h"
#include "base/collections/CircleStack.h"

namespace Quarn {

class UndoCommander;

/// One reversible edit of an owner. Most commands derive from `BaseUndoCommand`.
class IUndoCommandable {
public:
    virtual ~IUndoCommandable() = default;

    /// A pointer to the object that the command works on.
    virtual std::any UntypedOwner() const = 0;
    virtual void SetUntypedOwner(const std::any& owner) = 0;
    virtual UndoCommander* Commander() const = 0;
    virtual void SetCommander(UndoCommander* commander) = 0;

    /// Applies the command for the first time, once its maker has set it up.
    virtual void Finish() = 0;
    /// Runs when the command has its owner and its commander.
    virtual void Initialize() = 0;
    /// Applies the command, on do and on redo.
    virtual void OnBegin() = 0;
    /// Reverts the command.
    virtual void OnEnd() = 0;
};

/// The bounded history of the commands that edit one owner: `commander.Do<Rename>()->Finish("new name")`, then `Undo`
/// and `Redo`. A full history forgets its oldest command. Commands are shared, so one stays alive while it runs even
/// when it, or a callback, drops it from the history.
class UndoCommander {
public:
    using CommandStack = CircleStack<std::shared_ptr<IUndoCommandable>>;
    using CommandEvent = Delegate<void(IUndoCommandable&)>;

    CommandEvent OnDoEvent;
    CommandEvent OnUndoEvent;
    CommandEvent OnRedoEvent;

    /// `owner` is a pointer of exactly the type that the commands expect, to an object that outlives the commander.
    UndoCommander(std::any owner, int capacity);
    UndoCommander(const UndoCommander&) = delete;
    UndoCommander& operator=(const UndoCommander&) = delete;

    const std::any& Owner() const { return mOwner; }
    /// The commands in effect, the latest on top.
    const CommandStack& DoCommands() const { return mDoCommands; }
    /// The undone commands, the one undone last on top.
    const CommandStack& UndoCommands() const { return mUndoCommands; }
    bool IsHaveCommand() const { return !mDoCommands.IsEmpty(); }

    UndoCommander& SetCapacity(int capacity);

    /// Puts a new command into the history, which ends the chance to redo. The caller sets it up and calls `Finish`.
    template <std::derived_from<IUndoCommandable> T>
    std::shared_ptr<T> Do() {
        auto command = std::make_shared<T>();
        Begin(command);
        return command;
    }

    /// These do nothing when there is no command to take.
    void Undo();
    void Redo();

    /// Drops an undone command. False for any other, also for one that is in effect.
    bool RemoveCommand(const IUndoCommandable& command);
    void Clear();

private:
    void Begin(const std::shared_ptr<IUndoCommandable>& command);

    CommandStack mDoCommands;
    CommandStack mUndoCommands;
    std::any mOwner;
};

} // namespace Quarn
