/*
 * Checks that a slot dictionary, once stored and restored, refills its freed slots in the same
 * order, and that an inconsistent stored state is refused.
 */
#include "engine/EngineSlimDictionary.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

using Names = EngineSlimDictionary<std::string, int>;

TEST(EngineSlimDictionary, ARestoredOneKeepsItsSlotsAndTheirOrderOfReuse) {
    Names original{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    original.Remove("a");
    original.Remove("c");

    Names restored = Names::Restore(original.Store());
    EXPECT_EQ(restored, original);
    // Slot 2 was freed last and is refilled first: x takes it, y takes slot 0, and z is appended
    // as slot 4.
    for (const char* name : {"x", "y", "z"}) {
        restored.Add(name, 0);
    }
    EXPECT_EQ(restored.Keys(), (std::vector<std::string>{"y", "b", "x", "d", "z"}));
    EXPECT_EQ(restored["d"], 4);
}

TEST(EngineSlimDictionary, AContradictoryStateIsRefused) {
    // In turn: a repeated key, free slots 1 and -1 outside the single entry, and slot 0 listed as
    // free twice.
    const Names::State states[] = {
        {{{"a", 1}, {"a", 2}}, {}},
        {{{"a", 1}}, {1}},
        {{{"a", 1}}, {-1}},
        {{{"", 0}}, {0, 0}},
    };
    for (const Names::State& state : states) {
        EXPECT_THROW(Names::Restore(state), FormatError);
    }
}

} // namespace
} // namespace Quarn
