#pragma once

#include <span>
#include <vector>

#include "battle/selection/BattleSelectorData.h"

namespace Battle {

class UidSet;

/// Picks targets among the scene's actors, dead ones included unless a check says otherwise. Equal ranks keep the order
/// in which the actors joined the scene. A selection allocates nothing, unless it runs inside two others.
class BattleSelector {
public:
    /// The selected actors, for `for (BattleActor& actor : result)`. One that leaves the scene in the meantime stays
    /// readable, so a result must not outlive the step.
    class Result {
    public:
        class Iterator {
        public:
            explicit Iterator(BattleObject* const* position) : mPosition(position) {}

            BattleActor& operator*() const;
            void operator++() { ++mPosition; }
            friend bool operator==(const Iterator&, const Iterator&) = default;

        private:
            BattleObject* const* mPosition;
        };

        Result(const Result&) = delete;
        Result& operator=(const Result&) = delete;
        ~Result();

        size_t Count() const { return mList.size(); }
        Iterator begin() const { return Iterator(mList.data()); }
        Iterator end() const { return Iterator(mList.data() + mList.size()); }

    private:
        friend class BattleSelector;

        Result(const BattleSelectorData& data, const BattleObject& self, const UidSet* excluded);

        std::vector<BattleObject*> mList;
    };

    static Result SelectActors(const BattleSelectorData& data, const BattleObject& self,
                               const UidSet* excluded = nullptr);

    static BattleActor* SelectFirstActor(const BattleSelectorData& data, const BattleObject& self,
                                         const UidSet* excluded = nullptr);

    /// Appends the selection from any list of candidates to `result`.
    static void Select(std::vector<BattleObject*>& result, std::span<BattleObject* const> candidates,
                       const BattleSelectorData& data, const BattleObject& self, const UidSet* excluded = nullptr);
};

} // namespace Battle
