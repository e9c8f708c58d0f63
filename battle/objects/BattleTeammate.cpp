/*
 * Keeps alliances as a map from each team to the set of its allies, and writes every pair under
 * both teams so that a lookup from either side finds it. A team never enters its own set, and an
 * entry goes away with its last ally, so a missing entry is the one sign of having no allies.
 */
#include "battle/objects/BattleTeammate.h"

namespace Battle {

void BattleTeammate::AddTeammate(uint8_t team1, uint8_t team2) {
    if (team1 != team2) {
        mTeammate[team1].insert(team2);
        mTeammate[team2].insert(team1);
    }
}

void BattleTeammate::RemoveTeammate(uint8_t team1, uint8_t team2) {
    Forget(team1, team2);
    Forget(team2, team1);
}

void BattleTeammate::AddTeammates(std::span<const uint8_t> teams) {
    for (const uint8_t team1 : teams) {
        for (const uint8_t team2 : teams) {
            AddTeammate(team1, team2);
        }
    }
}

void BattleTeammate::RemoveTeammates(std::span<const uint8_t> teams) {
    for (const uint8_t team1 : teams) {
        for (const uint8_t team2 : teams) {
            // The double loop reaches each pair in both orders, so one direction per step is
            // enough.
            Forget(team1, team2);
        }
    }
}

void BattleTeammate::ClearTeammates(uint8_t team) {
    // The entry leaves the map before the loop, so the set being walked is no longer one that
    // Forget can change.
    if (const auto entry = mTeammate.extract(team)) {
        for (const uint8_t ally : entry.mapped()) {
            Forget(ally, team);
        }
    }
}

const std::set<uint8_t>* BattleTeammate::GetAllTeammates(uint8_t team) const {
    const auto entry = mTeammate.find(team);
    return entry != mTeammate.end() ? &entry->second : nullptr;
}

bool BattleTeammate::IsAllied(uint8_t team1, uint8_t team2) const {
    const std::set<uint8_t>* allies = GetAllTeammates(team1);
    return allies != nullptr && allies->contains(team2);
}

void BattleTeammate::Forget(uint8_t team, uint8_t ally) {
    if (const auto entry = mTeammate.find(team); entry != mTeammate.end()) {
        entry->second.erase(ally);
        if (entry->second.empty()) {
            mTeammate.erase(entry);
        }
    }
}

} // namespace Battle
