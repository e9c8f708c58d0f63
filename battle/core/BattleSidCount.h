#pragma once

#include <cstdint>
#include <string>

#include "battle/core/BattleFwd.h"

namespace Battle {

/// A configuration sid with a count: the stacks of an effect, the enemies of a wave. Its text is "2001" or "2001:3".
struct BattleSidCount {
    uint32_t Sid = 0;
    int32_t Count = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"Sid", &BattleSidCount::Sid}, Field{"Count", &BattleSidCount::Count}};
    }

    std::string ToString() const;
    std::string Serialize() const { return ToString(); }
    void Deserialize(FJsonDeserializer& reader);

    friend bool operator==(const BattleSidCount&, const BattleSidCount&) = default;
};

} // namespace Battle
