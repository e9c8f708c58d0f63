/*
 * Checks a bounded undo history on a document that is a single number. Commands go through one
 * commander, whose events append a letter and the resulting size to a trace, so one string shows
 * which steps ran and what each left behind. A call that has nothing to undo or redo leaves no
 * mark.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/undo/BaseUndoCommand.h"

namespace Quarn {
namespace {

struct Document {
    int Size = 5;
};

// Supplies only reading and writing of the value; the base uses these to apply and to restore it.
struct Resize : BaseValueUndoCommand<Document, int> {
    int Value() const override { return Owner()->Size; }
    void SetValue(const int& value) override { Owner()->Size = value; }
};

class Undo : public testing::Test {
protected:
    Undo() {
        mCommander.OnDoEvent = {this, &Undo::Note<'d'>};
        mCommander.OnUndoEvent = {this, &Undo::Note<'u'>};
        mCommander.OnRedoEvent = {this, &Undo::Note<'r'>};
    }

    template <char Event>
    void Note(IUndoCommandable& /*command*/) {
        mTrace += Event + std::to_string(mDocument.Size);
    }

    Document mDocument;
    // Receives the address of the document, and holds two commands before it drops one.
    UndoCommander mCommander{&mDocument, 2};
    std::string mTrace;
};

TEST_F(Undo, ANewCommandEndsTheChanceToRedo) {
    mCommander.Undo();
    mCommander.Do<Resize>()->Finish(8);
    mCommander.Undo();
    mCommander.Redo();
    mCommander.Undo();
    mCommander.Do<Resize>()->Finish(9);
    mCommander.Redo();
    // The first Undo finds nothing. The new command 9 discards the undone 8, so the last Redo does
    // nothing either.
    EXPECT_EQ(mTrace, "d8u5r8u5d9");
}

// The command that set 1 was dropped when the third came, and raising the capacity later does not
// restore it. Undoing therefore stops at 1, not at the initial 5.
TEST_F(Undo, AFullHistoryForgetsItsOldestCommand) {
    for (const int size : {1, 2, 3}) {
        mCommander.Do<Resize>()->Finish(size);
    }
    mCommander.SetCapacity(4);
    while (mCommander.IsHaveCommand()) {
        mCommander.Undo();
    }
    EXPECT_EQ(mTrace, "d1d2d3u2u1");
}

TEST_F(Undo, OnlyAnUndoneCommandCanBeRemoved) {
    const auto first = mCommander.Do<Resize>();
    first->Finish(1);
    mCommander.Do<Resize>()->Finish(2);
    EXPECT_FALSE(mCommander.RemoveCommand(*first));
    mCommander.Undo();
    mCommander.Undo();
    EXPECT_TRUE(mCommander.RemoveCommand(*first));
    mCommander.Redo();
    // Redo skips the removed command and applies the second one, which sets 2.
    EXPECT_EQ(mDocument.Size, 2);
}

TEST_F(Undo, AShrunkHistoryKeepsAndFindsItsLatestCommand) {
    const auto first = mCommander.Do<Resize>();
    const auto second = mCommander.Do<Resize>();
    mCommander.Undo();
    mCommander.Undo();
    // The first command was undone last, so it is the latest entry among the undone ones and
    // survives the cut to one.
    mCommander.SetCapacity(1);
    EXPECT_FALSE(mCommander.RemoveCommand(*second));
    EXPECT_TRUE(mCommander.RemoveCommand(*first));
    EXPECT_TRUE(mCommander.UndoCommands().IsEmpty());
}

TEST_F(Undo, ACommandForAnotherOwnerStaysOutOfTheHistory) {
    UndoCommander other(&mTrace, 2);
    // The owner here is a string, not a Document. The check comes before the command is stored.
    EXPECT_THROW(other.Do<Resize>(), TypeError);
    EXPECT_FALSE(other.IsHaveCommand());
}

} // namespace
} // namespace Quarn
