#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/Records.h"

namespace Game {

/// The summary of a team.
struct TeamData {
    int64_t Id = 0;
    std::string Name;
    uint32_t Leader = 0;
    std::vector<int64_t> Members;
    int32_t MembersCount = 0;
    bool IsExistPassword = false;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Id", &TeamData::Id},
                          Field{2, "Name", &TeamData::Name},
                          Field{3, "Leader", &TeamData::Leader},
                          Field{4, "Members", &TeamData::Members},
                          Field{5, "MembersCount", &TeamData::MembersCount},
                          Field{6, "IsExistPassword", &TeamData::IsExistPassword}};
    }
};

} // namespace Game
