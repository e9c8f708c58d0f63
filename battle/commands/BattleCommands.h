#pragma once

#include <cstdint>

#include "base/map/HexMapPos.h"
#include "base/reflection/EnumNames.h"
#include "battle/core/BattleFwd.h"
#include "serialization/IDataSerializable.h"

namespace Battle {

using Quarn::HexMapPos;

/// Something that a player asks for: the only way in which input reaches a battle. A command may come from another
/// machine, so it checks every field when it runs. It never throws, and one that cannot apply changes nothing.
class IBattleCommandable : public Quarn::IDataSerializable {
public:
    /// False when the battle is not in progress, the player does not exist or the operation refuses. Placing, moving,
    /// selling a hero and skipping the rest answer true also when they find nothing to do.
    bool Execute(BattleScene& scene) const;

    /// The index of the player for whom it acts. A server compares it with the sender.
    virtual int32_t ActingPlayer() const = 0;

private:
    virtual bool Apply(BattlePlayer& player) const = 0;
};

/// Skips the rest of the rest phase, for a player who is alone against waves.
class ImmediateFireCommand final : public IBattleCommandable {
public:
    static constexpr auto Fields() { return std::tuple{}; }

    int32_t ActingPlayer() const override { return 0; }

private:
    bool Apply(BattlePlayer& player) const override;
};

/// Moves a hero of the line-up to a vacant tile, or swaps it with the player's hero whose tile that is.
class PlayerActorSetPosCommand final : public IBattleCommandable {
public:
    int32_t PlayerIndex = 0;
    int32_t Index = 0;
    HexMapPos Pos;

    PlayerActorSetPosCommand() = default;
    PlayerActorSetPosCommand(int32_t playerIndex, int32_t index, HexMapPos pos)
        : PlayerIndex(playerIndex), Index(index), Pos(pos) {}

    static constexpr auto Fields() {
        using T = PlayerActorSetPosCommand;
        return std::tuple{Field{1, "PlayerIndex", &T::PlayerIndex}, Field{2, "Index", &T::Index},
                          Field{3, "Pos", &T::Pos}};
    }

    int32_t ActingPlayer() const override { return PlayerIndex; }

private:
    bool Apply(BattlePlayer& player) const override;
};

class PlayerActorShopBuyCommand final : public IBattleCommandable {
public:
    int32_t PlayerIndex = 0;
    int32_t ProductIndex = 0;

    PlayerActorShopBuyCommand() = default;
    PlayerActorShopBuyCommand(int32_t playerIndex, int32_t productIndex)
        : PlayerIndex(playerIndex), ProductIndex(productIndex) {}

    static constexpr auto Fields() {
        using T = PlayerActorShopBuyCommand;
        return std::tuple{Field{1, "PlayerIndex", &T::PlayerIndex}, Field{2, "ProductIndex", &T::ProductIndex}};
    }

    int32_t ActingPlayer() const override { return PlayerIndex; }

private:
    bool Apply(BattlePlayer& player) const override;
};

class PlayerActorShopRefreshCommand final : public IBattleCommandable {
public:
    int32_t PlayerIndex = 0;

    PlayerActorShopRefreshCommand() = default;
    explicit PlayerActorShopRefreshCommand(int32_t playerIndex) : PlayerIndex(playerIndex) {}

    static constexpr auto Fields() {
        return std::tuple{Field{1, "PlayerIndex", &PlayerActorShopRefreshCommand::PlayerIndex}};
    }

    int32_t ActingPlayer() const override { return PlayerIndex; }

private:
    bool Apply(BattlePlayer& player) const override;
};

/// Moves a hero from the bench into the line-up.
class PlayerBagActorToFightingCommand final : public IBattleCommandable {
public:
    int32_t PlayerIndex = 0;
    int32_t BagIndex = 0;
    HexMapPos Pos;

    PlayerBagActorToFightingCommand() = default;
    PlayerBagActorToFightingCommand(int32_t playerIndex, int32_t bagIndex, HexMapPos pos)
        : PlayerIndex(playerIndex), BagIndex(bagIndex), Pos(pos) {}

    static constexpr auto Fields() {
        using T = PlayerBagActorToFightingCommand;
        return std::tuple{Field{1, "PlayerIndex", &T::PlayerIndex}, Field{2, "BagIndex", &T::BagIndex},
                          Field{3, "Pos", &T::Pos}};
    }

    int32_t ActingPlayer() const override { return PlayerIndex; }

private:
    bool Apply(BattlePlayer& player) const override;
};

/// One operation of `BattlePlayerItemShop`. `Param1` and `Param2` are its arguments.
class PlayerItemShopCommand final : public IBattleCommandable {
public:
    enum class EType : uint8_t { None, Refresh, Sell, Buy, Use, Equip, Unequip };

    friend constexpr Quarn::EnumTable NamesOf(EType) {
        using enum EType;
        return Quarn::EnumNames<None, Refresh, Sell, Buy, Use, Equip, Unequip>();
    }

    EType Type = EType::None;
    uint8_t PlayerIndex = 0;
    int32_t Param1 = 0;
    int64_t Param2 = 0;

    PlayerItemShopCommand() = default;
    PlayerItemShopCommand(EType type, uint8_t playerIndex, int32_t param1, int64_t param2 = 0)
        : Type(type), PlayerIndex(playerIndex), Param1(param1), Param2(param2) {}

    static constexpr auto Fields() {
        using T = PlayerItemShopCommand;
        return std::tuple{Field{1, "Type", &T::Type}, Field{2, "PlayerIndex", &T::PlayerIndex},
                          Field{3, "Param1", &T::Param1}, Field{4, "Param2", &T::Param2}};
    }

    int32_t ActingPlayer() const override { return PlayerIndex; }

private:
    bool Apply(BattlePlayer& player) const override;
};

class PlayerLevelUpCommand final : public IBattleCommandable {
public:
    int32_t PlayerIndex = 0;

    PlayerLevelUpCommand() = default;
    explicit PlayerLevelUpCommand(int32_t playerIndex) : PlayerIndex(playerIndex) {}

    static constexpr auto Fields() { return std::tuple{Field{1, "PlayerIndex", &PlayerLevelUpCommand::PlayerIndex}}; }

    int32_t ActingPlayer() const override { return PlayerIndex; }

private:
    bool Apply(BattlePlayer& player) const override;
};

/// Sells a hero from the bench or from the line-up.
class PlayerSellActorCommand final : public IBattleCommandable {
public:
    bool IsBag = false;
    int32_t PlayerIndex = 0;
    int32_t Index = 0;

    PlayerSellActorCommand() = default;
    PlayerSellActorCommand(bool isBag, int32_t playerIndex, int32_t index)
        : IsBag(isBag), PlayerIndex(playerIndex), Index(index) {}

    static constexpr auto Fields() {
        using T = PlayerSellActorCommand;
        return std::tuple{Field{1, "IsBag", &T::IsBag}, Field{2, "PlayerIndex", &T::PlayerIndex},
                          Field{3, "Index", &T::Index}};
    }

    int32_t ActingPlayer() const override { return PlayerIndex; }

private:
    bool Apply(BattlePlayer& player) const override;
};

} // namespace Battle
