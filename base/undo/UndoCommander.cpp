/*
 * Moves shared commands between two bounded stacks. Undo reverts the latest one in effect and puts
 * it on the undone stack, and redo takes the opposite way. A new command empties the undone stack.
 */
#include "base/undo/UndoCommander.h"

#include <utility>

namespace Quarn {

UndoCommander::UndoCommander(std::any owner, int capacity)
    : mDoCommands(capacity), mUndoCommands(capacity), mOwner(std::move(owner)) {}

UndoCommander& UndoCommander::SetCapacity(int capacity) {
    mDoCommands.SetCapacity(capacity);
    mUndoCommands.SetCapacity(capacity);
    return *this;
}

void UndoCommander::Undo() {
    if (const auto command = mDoCommands.Pop()) {
        command->OnEnd();
        mUndoCommands.Push(command);
        // Raised last, so a callback finds the command already on the other stack.
        OnUndoEvent(*command);
    }
}

void UndoCommander::Redo() {
    if (const auto command = mUndoCommands.Pop()) {
        command->OnBegin();
        mDoCommands.Push(command);
        OnRedoEvent(*command);
    }
}

bool UndoCommander::RemoveCommand(const IUndoCommandable& command) {
    for (int position = mUndoCommands.BeginIndex(); position <= mUndoCommands.EndIndex(); ++position) {
        // Compares addresses, so only the very same object is found.
        if (mUndoCommands[position].get() == &command) {
            mUndoCommands.RemoveAt(position);
            return true;
        }
    }
    return false;
}

void UndoCommander::Clear() {
    mUndoCommands.Clear();
    mDoCommands.Clear();
}

void UndoCommander::Begin(const std::shared_ptr<IUndoCommandable>& command) {
    // Setting the owner comes first because it may throw for a wrong type, and then the history is
    // still untouched.
    command->SetUntypedOwner(mOwner);
    command->SetCommander(this);
    mDoCommands.Push(command);
    mUndoCommands.Clear();
    command->Initialize();
}

} // namespace Quarn
