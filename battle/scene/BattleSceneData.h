#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/math/FVector2.h"
#include "battle/core/BattleDef.h"
#include "serialization/ScriptPack.h"

namespace Battle {

/// The configuration of a battle: its map, its gold and its round script.
struct BattleSceneData {
    uint32_t Sid = 0;
    uint32_t MapSid = 0;
    std::string Name;
    uint32_t Flags = 0;
    /// For every player, at each payout of the round script.
    int32_t AddGold = 0;
    /// Seconds.
    int32_t RestTime = 0;
    int32_t InitialGold = 0;
    /// No rule reads it.
    int32_t ItemShopRefreshGold = 0;
    Quarn::ScriptPackV2 Script;

    static constexpr auto Fields() {
        using T = BattleSceneData;
        return std::tuple{Field{1, "Sid", &T::Sid},
                          Field{2, "MapSid", &T::MapSid},
                          Field{3, "Name", &T::Name},
                          Field{4, "Flags", &T::Flags},
                          Field{5, "AddGold", &T::AddGold},
                          Field{6, "RestTime", &T::RestTime},
                          Field{7, "InitialGold", &T::InitialGold},
                          Field{8, "ItemShopRefreshGold", &T::ItemShopRefreshGold},
                          Field{9, "Script", &T::Script}};
    }

    /// Takes the "Script" cell, where "PVE" names `PVESceneScript`.
    bool ConfigDeserializeField(std::string_view name, std::string_view text);
};

/// The configuration of a battlefield.
struct BattleSceneMapData {
    uint32_t Sid = 0;
    std::string AssetPath;
    int32_t Width = 0;
    /// For the view.
    BattleNumber TileRadius;
    /// Row by row; 0 is a free tile.
    std::vector<uint8_t> MapTiles;
    /// Named lists of tile indexes.
    std::map<std::string, std::vector<int32_t>> Points;
    /// The facing of each team in degrees. Teams beyond the end take the last.
    std::vector<int32_t> TeamAngles;

    static constexpr auto Fields() {
        using T = BattleSceneMapData;
        return std::tuple{Field{1, "Sid", &T::Sid},
                          Field{2, "AssetPath", &T::AssetPath},
                          Field{3, "Width", &T::Width},
                          Field{4, "TileRadius", &T::TileRadius},
                          Field{5, "MapTiles", &T::MapTiles},
                          Field{6, "Points", &T::Points},
                          Field{7, "TeamAngles", &T::TeamAngles}};
    }
};

/// An object that data places in a scene. No rule makes objects from it.
struct BattleSceneEmbedObjectData {
    uint32_t Sid = 0;
    Quarn::FVector2 Position;
    BattleNumber Angle;
    EBattleObjectType Type = EBattleObjectType::Object;
    std::vector<uint8_t> PackedData;

    static constexpr auto Fields() {
        using T = BattleSceneEmbedObjectData;
        return std::tuple{Field{1, "Sid", &T::Sid}, Field{2, "Position", &T::Position}, Field{3, "Angle", &T::Angle},
                          Field{4, "Type", &T::Type}, Field{5, "PackedData", &T::PackedData}};
    }
};

} // namespace Battle
