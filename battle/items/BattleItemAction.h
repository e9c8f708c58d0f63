#pragma once

#include <cstdint>
#include <vector>

#include "battle/actors/BattleProperty.h"
#include "serialization/IDataSerializable.h"

namespace Battle {

/// What an item does. An action belongs to its row of the table and keeps no state.
///
/// `player` is null when equipment runs the action. `param` is the uid of the target, for the actions that have one.
class BattleItemAction : public Quarn::IDataSerializable {
public:
    /// False when the target, or what the action would give, does not exist. `Do` is an error then.
    virtual bool CanDo(const BattleScene& /*scene*/, int64_t /*param*/) const { return true; }
    /// Whether it needs no player and can be undone, as equipment requires.
    virtual bool IsWearable() const { return false; }

    virtual void Do(BattleScene& scene, BattlePlayer* player, int64_t param) const = 0;
    /// An `InvalidOperationError`, unless the action overrides it.
    virtual void Undo(BattleScene& scene, BattlePlayer* player, int64_t param) const;
};

/// Puts a hero on the player's bench.
class BattleItemAddActorAction final : public BattleItemAction {
public:
    uint32_t Sid = 0;
    uint8_t Star = 1;

    static constexpr auto Fields() {
        using T = BattleItemAddActorAction;
        return std::tuple{Field{1, "Sid", &T::Sid}, Field{2, "Star", &T::Star}};
    }

    bool CanDo(const BattleScene& scene, int64_t param) const override;
    void Do(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
};

/// Gives the target stacks of an effect.
class BattleItemAddEffectAction final : public BattleItemAction {
public:
    uint32_t Sid = 0;
    int32_t Count = 1;

    static constexpr auto Fields() {
        using T = BattleItemAddEffectAction;
        return std::tuple{Field{1, "Sid", &T::Sid}, Field{2, "Count", &T::Count}};
    }

    bool CanDo(const BattleScene& scene, int64_t param) const override;
    bool IsWearable() const override { return true; }
    void Do(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
    void Undo(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
};

class BattleItemAddGoldAction final : public BattleItemAction {
public:
    int32_t Value = 0;

    static constexpr auto Fields() { return std::tuple{Field{1, "Value", &BattleItemAddGoldAction::Value}}; }

    void Do(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
};

class BattleItemAddLevelAction final : public BattleItemAction {
public:
    int32_t Value = 0;

    static constexpr auto Fields() { return std::tuple{Field{1, "Value", &BattleItemAddLevelAction::Value}}; }

    void Do(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
    void Undo(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
};

class BattleItemAddPopulationAction final : public BattleItemAction {
public:
    int32_t Value = 0;

    static constexpr auto Fields() { return std::tuple{Field{1, "Value", &BattleItemAddPopulationAction::Value}}; }

    void Do(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
    void Undo(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
};

/// Raises properties of the target actor. `Undo` takes the configured amounts off, whatever clamping made of them.
class BattleItemAddPropsAction final : public BattleItemAction {
public:
    std::vector<BattlePropNameValue> Values;

    static constexpr auto Fields() { return std::tuple{Field{1, "Values", &BattleItemAddPropsAction::Values}}; }

    bool CanDo(const BattleScene& scene, int64_t param) const override;
    bool IsWearable() const override { return true; }
    void Do(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
    void Undo(BattleScene& scene, BattlePlayer* player, int64_t param) const override;

private:
    void AddValues(const BattleScene& scene, int64_t param, int32_t sign) const;
};

/// Draws a new offer of heroes, and then raises slots to the top quality until there are `MaxQualityCount` of those.
/// The shop's event comes before the replacements.
class BattleItemRefreshActorShopAction final : public BattleItemAction {
public:
    int32_t MaxQualityCount = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "MaxQualityCount", &BattleItemRefreshActorShopAction::MaxQualityCount}};
    }

    void Do(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
};

/// Takes an effect off the target, with all its stacks.
class BattleItemRemoveEffectAction final : public BattleItemAction {
public:
    uint32_t Sid = 0;

    static constexpr auto Fields() { return std::tuple{Field{1, "Sid", &BattleItemRemoveEffectAction::Sid}}; }

    bool CanDo(const BattleScene& scene, int64_t param) const override;
    void Do(BattleScene& scene, BattlePlayer* player, int64_t param) const override;
};

} // namespace Battle
