/*
 * Filters a scene's actors by exclusion, distance and target checks, then orders those that pass
 * by a rank. `SelectActors` fills a list borrowed from `actorResults`, and the destructor of its
 * result gives that list back. `SelectFirstActor` walks the same candidates without a list. Both
 * rely on `Passes` and `RankOf`, so a change to either reaches both ways of selecting. The lent
 * lists are shared state without a lock, so selections have to stay on one thread.
 */
#include "battle/selection/BattleSelector.h"

#include <array>

#include "base/collections/SlimPriorityList.h"
#include "battle/actors/BattleActor.h"
#include "battle/core/UidSet.h"
#include "battle/scene/BattleScene.h"
#include "battle/selection/BattleTargetChecker.h"

namespace Battle {
namespace {

using ObjectList = std::vector<BattleObject*>;
using Ranking = Quarn::SlimPriorityList<BattleObject*, int32_t>;

/// More actors than this may pass a selector, but then the selection allocates.
constexpr size_t USUAL_MAX_SELECTED = 256;

/// Lends the lists of results. Two are enough for a selection and one that its hits set off.
class ResultLists {
public:
    ResultLists() {
        for (ObjectList& list : mLists) {
            list.reserve(USUAL_MAX_SELECTED);
        }
    }

    // With both lists lent, a third nested selection starts from a list without capacity, which
    // has to grow.
    ObjectList Take() { return mCount > 0 ? std::move(mLists[--mCount]) : ObjectList(); }

    void GiveBack(ObjectList&& list) {
        // Keeps the full capacity in every slot: an extra list that grew to only 10 entries is
        // freed here instead of taking one.
        if (mCount < mLists.size() && list.capacity() >= USUAL_MAX_SELECTED) {
            list.clear();
            mLists[mCount++] = std::move(list);
        }
    }

private:
    std::array<ObjectList, 2> mLists;
    // The slots below `mCount` hold lists ready to lend; those from it upwards are moved-from
    // shells that `GiveBack` refills.
    size_t mCount = mLists.size();
};

ResultLists actorResults;

bool Passes(const BattleSelectorData& data, const BattleObject& self, const BattleObject& candidate,
            const UidSet* excluded) {
    // The limit is exclusive: a `Distance` of 3 accepts a candidate at 2 and refuses one at 3. The
    // checks run last, so excluded or distant candidates never reach them.
    return (excluded == nullptr || !excluded->Contains(candidate.Uid.SelfUid)) &&
           (data.Distance == 0 || self.DistanceTo(candidate) < data.Distance) &&
           BattleTargetChecker::Check(self, candidate, data.CheckDatas);
}

int32_t RankOf(const BattleSelectorData& data, const BattleObject& self, const BattleObject& candidate) {
    if (data.Sort == BattleSelectorData::SORT_BY_DISTANCE) {
        return self.DistanceTo(candidate);
    }
    // Without a ranking every candidate gets 0, which leaves the order to the tie rule.
    const auto* actor = candidate.As<BattleActor>();
    return data.Sort > 0 && actor != nullptr ? actor->Property[static_cast<BattleProperty::EName>(data.Sort)] : 0;
}

} // namespace

BattleActor& BattleSelector::Result::Iterator::operator*() const {
    return static_cast<BattleActor&>(**mPosition);
}

BattleSelector::Result::Result(const BattleSelectorData& data, const BattleObject& self, const UidSet* excluded)
    : mList(actorResults.Take()) {
    Select(mList, self.Scene.BattleTypeObjects(EBattleObjectType::Actor), data, self, excluded);
}

BattleSelector::Result::~Result() {
    actorResults.GiveBack(std::move(mList));
}

BattleSelector::Result BattleSelector::SelectActors(const BattleSelectorData& data, const BattleObject& self,
                                                    const UidSet* excluded) {
    // Builds the result in place, as it can't be copied; its list therefore goes back exactly
    // once.
    return {data, self, excluded};
}

/// Every walking actor asks this at every step, so it keeps only the best candidate instead of ranking them all, and
/// checks only those that would beat it.
BattleActor* BattleSelector::SelectFirstActor(const BattleSelectorData& data, const BattleObject& self,
                                              const UidSet* excluded) {
    // A negative count selects nothing in `Select` either, because its loop doesn't run.
    if (!data.IsValid() || data.Count < 0) {
        return nullptr;
    }
    BattleObject* best = nullptr;
    int32_t bestRank = 0;
    for (BattleObject* candidate : self.Scene.BattleTypeObjects(EBattleObjectType::Actor)) {
        const int32_t rank = RankOf(data, self, *candidate);
        // Ties must fall as in `Select`, which reads its ranking from the end when descending. For
        // ranks 5, 7, 7 in that order, `>=` ends on the second 7, while an ascending search for
        // the lowest of 5, 5, 7 stays on the first 5.
        const bool isBetter = best == nullptr || (data.IsDescend ? rank >= bestRank : rank < bestRank);
        if (isBetter && Passes(data, self, *candidate, excluded)) {
            best = candidate;
            bestRank = rank;
        }
    }
    return static_cast<BattleActor*>(best);
}

void BattleSelector::Select(std::vector<BattleObject*>& result, std::span<BattleObject* const> candidates,
                            const BattleSelectorData& data, const BattleObject& self, const UidSet* excluded) {
    // Without this test, a default selector would take every candidate, since its count of 0 means
    // all and its empty checks pass.
    if (!data.IsValid()) {
        return;
    }
    std::array<Ranking::Element, USUAL_MAX_SELECTED> scratch;
    Ranking ranking(scratch);
    for (BattleObject* candidate : candidates) {
        if (Passes(data, self, *candidate, excluded)) {
            ranking.Add(candidate, RankOf(data, self, *candidate));
        }
    }
    // A count of 5 with three ranked candidates gives 3.
    const int count = data.Count != 0 ? std::min(data.Count, ranking.Count()) : ranking.Count();
    for (int i = 0; i < count; ++i) {
        // With four ranked and a count of 2, descending reads index 3, then 2.
        result.push_back(ranking[data.IsDescend ? ranking.Count() - 1 - i : i]);
    }
}

} // namespace Battle
