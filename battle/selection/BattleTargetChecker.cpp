/*
 * Tests a target against a list of checks, each found by its index in a function table. `Check`
 * evaluates the list group by group and hands every check its parameter as raw bytes. `WithParam`
 * derives the parameter's type from the check function, and uses it both to turn text into those
 * bytes and to read them back. `CreateAngleCheck` writes the bytes without any text, so its type
 * has to stay that of `Angle`.
 */
#include "battle/selection/BattleTargetChecker.h"

#include "base/logging/FDebug.h"
#include "base/math/MathEx.h"
#include "base/math/PortableMath.h"
#include "battle/actors/BattleActor.h"
#include "battle/core/DataTemplate.h"
#include "battle/scene/BattleScene.h"
#include "battle/selection/BattleSelectorData.h"
#include "serialization/DataSerializer.h"

namespace Battle {
namespace {

using EName = BattleProperty::EName;
using Bytes = std::span<const uint8_t>;

bool Self(const BattleObject& self, const BattleObject& target, Bytes) {
    return &self == &target;
}

bool Alive(const BattleObject&, const BattleObject& target, Bytes) {
    const auto* actor = target.As<BattleActor>();
    // An actor with health left still fails while its `GodCount` isn't 0. An inverted check
    // accepts such an actor, and also objects that aren't actors.
    return actor != nullptr && actor->Property[EName::Hp] > 0 && actor->GodCount == 0;
}

bool Enemy(const BattleObject& self, const BattleObject& target, Bytes) {
    return !self.Scene.Teammate.IsTeammate(self.Team, target.Team);
}

bool Angle(const BattleObject& self, const BattleObject& target, const DataTemplate<int32_t>& degrees) {
    const BattleNumber angle = self.GetAngle(target.MapPosition(), self.Forward());
    const BattleNumber limit = degrees.Value;
    // Both ends are included: a limit of 45 accepts -45 and 45. A negative limit accepts nothing.
    return angle >= -limit && angle <= limit;
}

/// Despite its name, it tests a property of the target: against a value, or against a share of another property.
bool SelfProp(const BattleObject&, const BattleObject& target,
              const DataTemplate<EName, EBattleCompareOperator, BattleNumber, EName>& param) {
    const auto* actor = target.As<BattleActor>();
    if (actor == nullptr) {
        return false;
    }
    const auto& [name, op, value, shareOf] = param;
    // A value of 0.5 with a `shareOf` property at 300 compares against 150; with `None` the value
    // itself is the threshold. It becomes a whole number before the comparison.
    const BattleNumber threshold = shareOf != EName::None ? value * actor->Property[shareOf] : value;
    return BattleUtility::Compare(actor->Property[name], op, threshold.ToInt());
}

bool Sid(const BattleObject&, const BattleObject& target, const DataTemplate<int32_t>& sid) {
    // The type is tested too, so an object of another type with the same number doesn't match.
    return target.Type() == EBattleObjectType::Actor && target.ObjectData.Sid == static_cast<uint32_t>(sid.Value);
}

bool Star(const BattleObject&, const BattleObject& target, const DataTemplate<EBattleCompareOperator, int32_t>& param) {
    const auto* actor = target.As<BattleActor>();
    return actor != nullptr && BattleUtility::Compare<int32_t>(actor->Star, param.Value1, param.Value2);
}

bool LineWidth(const BattleObject& self, const BattleObject& target, const DataTemplate<BattleNumber>& width) {
    const FVector2 forward = self.Forward();
    const FVector2 toTarget = target.Position() - self.Position();
    // Targets behind have to go first: the sine is the same for 10 and 170 degrees, so one almost
    // straight behind would otherwise pass as close to the line.
    if (FVector2::Dot(forward, toTarget) < 0) {
        return false;
    }
    const float radians = FVector2::Angle(forward, toTarget) * Quarn::MathEx::Deg2Rad;
    // Compares the target's distance from the line of sight. At 5 units and 30 degrees that is 5 *
    // 0.5 = 2.5, so a width of 2.5 just passes. The width thus counts to each side, not across
    // both.
    return width.Value >= BattleNumber(toTarget.Magnitude() * Quarn::PortableMath::Sin(radians));
}

bool Effect(const BattleObject&, const BattleObject& target, const DataTemplate<uint32_t>& sid) {
    return target.Effect.Find(sid.Value) != nullptr;
}

struct CheckMethod {
    std::string_view Name;
    bool (*Run)(const BattleObject& self, const BattleObject& target, Bytes params) = nullptr;
    /// Null for a check without a parameter.
    std::vector<uint8_t> (*ParseParams)(std::string_view text) = nullptr;
};

// Needs no body, since it is used only inside `decltype` to deduce the type of a check's third
// argument.
template <class Param>
Param ParamOf(bool (*)(const BattleObject&, const BattleObject&, const Param&));

/// The table entry of a check whose third argument is its parameter.
template <auto CHECK>
constexpr CheckMethod WithParam(std::string_view name) {
    using Param = decltype(ParamOf(CHECK));
    // The lambdas capture nothing and so convert to the plain function pointers of `CheckMethod`.
    // `Run` decodes the bytes anew at each call.
    return {.Name = name,
            .Run =
                [](const BattleObject& self, const BattleObject& target, Bytes params) {
                    Param param;
                    DataSerializer::Deserialize(param, params);
                    return CHECK(self, target, param);
                },
            .ParseParams =
                [](std::string_view text) {
                    return DataSerializer::Serialize(Quarn::FJson::Deserialize<Param>(text)).ToArray();
                }};
}

// An entry's position is its stored index, so new checks belong at the end, and the first five
// must agree with the constants in `BattleTargetChecker`. "or" has no `Run`; `Check` has to handle
// it before calling through the table.
constexpr CheckMethod CHECK_METHODS[] = {
    {"or"},
    {"Self", &Self},
    {"Alive", &Alive},
    {"Enemy", &Enemy},
    WithParam<&Angle>("Angle"),
    WithParam<&SelfProp>("SelfProp"),
    WithParam<&Sid>("Sid"),
    WithParam<&Star>("Star"),
    WithParam<&LineWidth>("LineWidth"),
    WithParam<&Effect>("Effect"),
};

[[noreturn]] void ThrowUnknownCheck(uint8_t index) {
    throw Quarn::IndexError(fmt::format("no target check has the number {}", index));
}

const CheckMethod& MethodAt(uint8_t index) {
    // With ten entries, 9 is the last valid index and 10 throws.
    if (index >= std::size(CHECK_METHODS)) [[unlikely]] {
        ThrowUnknownCheck(index);
    }
    return CHECK_METHODS[index];
}

} // namespace

bool BattleTargetChecker::Check(const BattleObject& self, const BattleObject& target,
                                std::span<const BattleTargetCheckData> checks) {
    // Starting from true makes an empty group hold, including one before a leading "or" or after a
    // trailing one.
    bool groupHolds = true;
    for (const BattleTargetCheckData& check : checks) {
        if (check.Index == OrIndex) {
            // One group that holds settles the result, and later groups aren't run. For
            // "Self,or,Alive,Enemy" and a live enemy, `Self` fails, the "or" starts afresh, and
            // the other two hold.
            if (groupHolds) {
                return true;
            }
            groupHolds = true;
        } else if (groupHolds) {
            // After a failure the rest of the group is skipped up to the next "or". The `!=` flips
            // the outcome of an inverted check.
            groupHolds = MethodAt(check.Index).Run(self, target, check.Params) != check.IsInvert;
        }
    }
    return groupHolds;
}

std::string_view BattleTargetChecker::GetName(uint8_t index) {
    return MethodAt(index).Name;
}

std::optional<uint8_t> BattleTargetChecker::FindIndex(std::string_view name) {
    // The distance from the start of the table is the index, so "Enemy" gives 3.
    const auto* method = std::ranges::find(CHECK_METHODS, name, &CheckMethod::Name);
    return method != std::end(CHECK_METHODS) ? std::optional<uint8_t>(method - CHECK_METHODS) : std::nullopt;
}

std::vector<uint8_t> BattleTargetChecker::ParseParams(uint8_t index, std::string_view text) {
    const CheckMethod& method = MethodAt(index);
    // "Alive[1]" fails here, because that entry has no parser to call.
    FDebug::Assert(method.ParseParams != nullptr, "{0} param mismatch", method.Name);
    return method.ParseParams(text);
}

BattleTargetCheckData BattleTargetChecker::CreateAngleCheck(int32_t degrees) {
    // Gives the same index and record as the text "Angle[45]" does for 45 degrees.
    return {.Index = AngleIndex, .Params = DataSerializer::Serialize(DataTemplate<int32_t>{{}, degrees}).ToArray()};
}

} // namespace Battle
