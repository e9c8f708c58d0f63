#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/collections/SlimDictionary.h"
#include "battle/core/BattleFwd.h"

namespace Battle {

/// One hero of a composition, with its bonus. Its text is "101`2001", or "101" without a bonus.
struct BattleActorCompoMemberData {
    uint32_t ActorSid = 0;
    /// 0 for none.
    uint32_t Effect = 0;

    static constexpr auto Fields() {
        using T = BattleActorCompoMemberData;
        return std::tuple{Field{"ActorSid", &T::ActorSid}, Field{"Effect", &T::Effect}};
    }

    std::string ToString() const;
    std::string Serialize() const { return ToString(); }
    void Deserialize(FJsonDeserializer& reader);

    friend bool operator==(const BattleActorCompoMemberData&, const BattleActorCompoMemberData&) = default;
};

/// A row of the table of compositions: heroes who get bonuses while all of them are in one line-up.
struct BattleActorCompoData {
    uint32_t Sid = 0;
    std::vector<BattleActorCompoMemberData> Members;

    static constexpr auto Fields() {
        using T = BattleActorCompoData;
        return std::tuple{Field{1, "Sid", &T::Sid}, Field{2, "Members", &T::Members}};
    }
};

/// The table of compositions, by hero.
class BattleActorCompoFinder {
public:
    struct CompoData {
        uint32_t CompoSid = 0;
        uint32_t Effect = 0;
    };

    using Index = Quarn::SlimDictionary<uint32_t, std::vector<CompoData>>;

    /// A hero's compositions are in table order. A hero without any has no entry.
    static const Index& ActorCompos();
};

} // namespace Battle
