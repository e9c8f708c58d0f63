#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>

namespace Battle {

/// Which teams are allied. Every team is its own ally, and an alliance holds in both directions.
class BattleTeammate {
public:
    bool IsTeammate(uint8_t team1, uint8_t team2) const {
        return team1 == team2 || (!mTeammate.empty() && IsAllied(team1, team2));
    }

    void AddTeammate(uint8_t team1, uint8_t team2);
    void RemoveTeammate(uint8_t team1, uint8_t team2);
    void AddTeammates(std::span<const uint8_t> teams);
    void RemoveTeammates(std::span<const uint8_t> teams);
    void ClearTeammates(uint8_t team);

    /// Null when the team has no ally.
    const std::set<uint8_t>* GetAllTeammates(uint8_t team) const;

private:
    bool IsAllied(uint8_t team1, uint8_t team2) const;
    void Forget(uint8_t team, uint8_t ally);

    std::map<uint8_t, std::set<uint8_t>> mTeammate;
};

} // namespace Battle
