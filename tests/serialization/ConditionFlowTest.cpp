/*
 * Checks lines of conditions that lead from one node of a flow to another. Each Letter script
 * appends its name to a shared trace string, so the expected text shows which scripts ran and in
 * what order. The stored flow is serialized and read back before it runs.
 */
#include "serialization/ConditionFlow.h"

#include <string>

#include <gtest/gtest.h>

#include "base/reflection/TypeAssistant.h"
#include "serialization/DataSerializer.h"

namespace Quarn {
namespace {

/// Holds when its name is a capital letter, and notes in the data whatever it is asked.
struct Letter : ConditionFlowBaseLifeScript<std::string> {
    std::string Name;

    bool CheckCondition(std::string& trace) override {
        trace += Name;
        // Capital letters sort before 'a' in ASCII.
        return Name < "a";
    }
    void OnBegin(std::string& trace) override { trace += "+" + Name; }
    void OnEnd(std::string& trace) override { trace += "-" + Name; }

    static constexpr auto Fields() { return std::tuple{Field{1, "Name", &Letter::Name}}; }
};

/// Letters are conditions, '!' inverts the one before it and '|' is `Or`.
ConditionFlowLine<std::string> Line(std::string_view text, uint8_t target = 0) {
    ConditionFlowLine<std::string> line{.RightNodeIndex = target};
    for (const char symbol : text) {
        if (symbol == '|') {
            line.Conditions.push_back({ELineConditionType::Or});
        } else if (symbol == '!') {
            // Changes the condition added last, so '!' needs a letter before it.
            line.Conditions.back().Type = ELineConditionType::InvertResult;
        } else {
            auto letter = std::make_unique<Letter>();
            letter->Name = symbol;
            line.Conditions.push_back({ELineConditionType::None, std::move(letter)});
        }
    }
    return line;
}

TEST(ConditionFlow, ALineHoldsWhenOneGroupDoesAndRunsNoScriptInVain) {
    // Ran lists the scripts that were asked. "aC|" skips C once a has failed, and the empty group
    // after '|' holds; "a!B!" asks both, and the inverted B makes it fail.
    const struct {
        const char* Conditions;
        bool Holds;
        const char* Ran;
    } cases[] = {{"", true, ""},     {"a|B", true, "aB"},    {"A|B", true, "A"},
                 {"aC|", true, "a"}, {"Ab|c", false, "Abc"}, {"a!B!", false, "aB"}};
    for (const auto& [conditions, holds, ran] : cases) {
        ConditionFlowLine<std::string> line = Line(conditions);
        std::string trace;
        EXPECT_EQ(line.CheckConditions(trace), holds) << conditions;
        EXPECT_EQ(trace, ran);
        // Turns the result around. The trace goes on growing from here, so it is not compared
        // again.
        line.IsInvertCondition = true;
        EXPECT_NE(line.CheckConditions(trace), holds) << conditions;
    }
}

TEST(ConditionFlow, AStoredFlowFollowsItsFirstLineThatHolds) {
    TypeAssistant::Register<Letter>("Test.Letter");
    ConditionFlowEnvironment<std::string> written;
    written.Nodes.resize(2);
    // Target 3 lies beyond the two nodes, but neither a nor b holds, so the second line leads to
    // node 1.
    written[0].Lines.push_back(Line("a|b", 3));
    written[0].Lines.push_back(Line("C", 1));
    written[1].Lines.push_back(Line("d", 1));
    ConditionFlowEnvironment<std::string> flow;
    DataSerializer::Deserialize(flow, DataSerializer::Serialize(written).Span());

    std::string trace;
    flow.BeginNodes(0, trace);
    EXPECT_EQ(flow.FindNextNodeIndex(0, trace), 1);
    flow.EndNodes(0, trace);
    // d fails and no line is left, which gives 0.
    EXPECT_EQ(flow.FindNextNodeIndex(1, trace), 0);
    EXPECT_EQ(trace, "+a+b+CabC-a-b-Cd");
    EXPECT_THROW(flow.BeginNodes(3, trace), IndexError);
}

} // namespace
} // namespace Quarn
