#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Errors.h"
#include "serialization/IDataSerializable.h"

namespace Quarn {

enum class ELineConditionType : uint8_t { None, InvertResult, Or };

/// What every condition script is, whatever data it tests.
class IConditionFlowScriptable : public IDataSerializable {};

/// A condition over data of type T, chosen by its type name in the stored flow.
template <class T>
class ConditionFlowBaseScript : public IConditionFlowScriptable {
public:
    virtual bool CheckCondition(T& data) = 0;
};

/// A condition that watches something for as long as its node is the current one.
template <class T>
class ConditionFlowBaseLifeScript : public ConditionFlowBaseScript<T> {
public:
    virtual void OnBegin(T& data) = 0;
    virtual void OnEnd(T& data) = 0;
};

/// One condition of a line, or, without a script, the `Or` between two groups of them.
template <class T>
struct LineCondition {
    ELineConditionType Type = ELineConditionType::None;
    std::unique_ptr<ConditionFlowBaseScript<T>> Script;

    /// A condition whose script could not be read does not hold.
    bool Holds(T& data) const {
        return Script && Script->CheckCondition(data) != (Type == ELineConditionType::InvertResult);
    }

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Type", &LineCondition::Type}, Field{2, "Script", &LineCondition::Script}};
    }
};

template <class T>
struct ConditionFlowLine {
    uint8_t RightNodeIndex = 0;
    bool IsInvertCondition = false;
    std::vector<LineCondition<T>> Conditions;

    /// Whether all conditions of some group hold; an empty group does. No script runs once its answer cannot matter.
    bool CheckConditions(T& conditionData) const {
        bool groupHolds = true;
        for (const LineCondition<T>& condition : Conditions) {
            if (condition.Type != ELineConditionType::Or) {
                groupHolds = groupHolds && condition.Holds(conditionData);
            } else if (groupHolds) {
                break;
            } else {
                groupHolds = true;
            }
        }
        return groupHolds != IsInvertCondition;
    }

    static constexpr auto Fields() {
        return std::tuple{Field{1, "RightNodeIndex", &ConditionFlowLine::RightNodeIndex},
                          Field{2, "IsInvertCondition", &ConditionFlowLine::IsInvertCondition},
                          Field{3, "Conditions", &ConditionFlowLine::Conditions}};
    }
};

template <class T>
struct ConditionFlowNode {
    int64_t UserData = 0;
    std::vector<ConditionFlowLine<T>> Lines;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "UserData", &ConditionFlowNode::UserData},
                          Field{2, "Lines", &ConditionFlowNode::Lines}};
    }
};

/// A small state graph stored as a record: nodes joined by lines, each line guarded by scripted conditions over data of
/// type T. Its user keeps the current node, asks for the next one, and says when a node begins and ends.
template <class T>
struct ConditionFlowEnvironment {
    std::vector<ConditionFlowNode<T>> Nodes;
    /// Kept for an editor; the flow never reads it.
    std::vector<uint8_t> EditorDatas;

    ConditionFlowNode<T>& operator[](int index) {
        if (index < 0 || index >= std::ssize(Nodes)) {
            throw IndexError("no such condition flow node");
        }
        return Nodes[index];
    }

    /// Where the first line that holds leads, or 0.
    uint8_t FindNextNodeIndex(int currentNodeIndex, T& data) {
        for (const ConditionFlowLine<T>& line : (*this)[currentNodeIndex].Lines) {
            if (line.CheckConditions(data)) {
                return line.RightNodeIndex;
            }
        }
        return 0;
    }

    void BeginNodes(int nodeIndex, T& data) { Notify(nodeIndex, &LifeScript::OnBegin, data); }
    void EndNodes(int nodeIndex, T& data) { Notify(nodeIndex, &LifeScript::OnEnd, data); }

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Nodes", &ConditionFlowEnvironment::Nodes},
                          Field{2, "EditorDatas", &ConditionFlowEnvironment::EditorDatas}};
    }

private:
    using LifeScript = ConditionFlowBaseLifeScript<T>;

    void Notify(int nodeIndex, void (LifeScript::*hook)(T&), T& data) {
        for (const ConditionFlowLine<T>& line : (*this)[nodeIndex].Lines) {
            for (const LineCondition<T>& condition : line.Conditions) {
                if (auto* script = dynamic_cast<LifeScript*>(condition.Script.get())) {
                    (script->*hook)(data);
                }
            }
        }
    }
};

} // namespace Quarn
