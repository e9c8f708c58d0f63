#pragma once

#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/actors/BattleActorConfig.h"
#include "battle/scene/BattleSceneData.h"
#include "protocol/ProtocolTypes.h"
#include "protocol/tables/BattleLevelCfg.h"
#include "protocol/tables/ExpCfg.h"
#include "protocol/tables/ItemCfg.h"
#include "protocol/tables/LuckBoxCfg.h"
#include "protocol/tables/RewardPoolCfg.h"
#include "serialization/configuration/Config.h"
#include "serialization/configuration/builder/TabSeparatedReader.h"

namespace Testing {

/// The only hero that the tables know.
inline constexpr uint32_t HERO = 101;
/// The free tiles of every level's field, and so the most heroes that can fight there.
inline constexpr int32_t FIELD_TILES = 6;

/// Loads the small meta game in tables/, whose draws leave nothing to chance, and answers its packed form.
inline std::vector<uint8_t> LoadServerTables() {
    using namespace Game;
    using namespace Quarn;
    using namespace Quarn::Configuration::Builder;

    Battle::RegisterBattleTypes();
    RegisterProtocolTypes();
    TabSeparatedReader::Register();
    std::vector<ConfigBuilder::BuildData> tables;
    for (const TypeInfo* type : {&TypeOf<ItemCfg>(), &TypeOf<BattleLevelCfg>(), &TypeOf<LuckBoxCfg>(),
                                 &TypeOf<RewardPoolCfg>(), &TypeOf<ActorExpCfg>(), &TypeOf<PlayerExpCfg>()}) {
        tables.push_back(ConfigBuilder::BuildData::Create(*type, *ConfigTable::Of(*type).Attribute));
    }
    const std::string roots[] = {SERVER_TEST_TABLES};
    const ByteStream built = ConfigBuilder::BuildAll(roots, tables);

    Config<>::Clear();
    Config<>::DeserialzieAll(built.Span());
    Config<Battle::BattleActorConfig>::Add(HERO, {});
    constexpr uint32_t FIELD = 1;
    Config<Battle::BattleSceneMapData>::Add(FIELD,
                                            {.Sid = FIELD, .Width = 3, .MapTiles = std::vector<uint8_t>(FIELD_TILES)});
    for (const auto [sid, level] : Config<BattleLevelCfg>::GetIterator()) {
        Config<Battle::BattleSceneData>::Add(sid, {.Sid = sid, .MapSid = FIELD});
    }

    ByteStream packed;
    packed.PushAndCompression(built.Span());
    return packed.ToArray();
}

} // namespace Testing
