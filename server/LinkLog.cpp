/*
 * Decides which log lines of links go out, and counts the rest. A line passes the limit of its own
 * link in `LinkLog::Admit`, then `LogBudget::Admit`, which charges both its address and the whole
 * server. Those shares refill by the time that `Update` is given, so without regular calls to it
 * they stay spent and no reports appear. The budget's counts change under its lock, while its
 * notes are logged after the lock is released.
 */
#include "server/LinkLog.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

namespace Game {

using std::chrono::microseconds;

namespace {

constexpr int64_t WHOLE_LINES = 10;
/// A count goes out each time the lines held back have grown so many times over.
constexpr int64_t COUNT_GROWTH = 10;
/// The addresses that a report names; of the others it gives only a count.
constexpr size_t NAMED_ADDRESSES = 3;
/// Past so many, the addresses held back are no longer told apart, so that a crowd of them costs no more memory.
constexpr size_t COUNTED_ADDRESSES = 10'000;

std::string LogLines(int64_t count) {
    return fmt::format("{} log line{}", count, count == 1 ? "" : "s");
}

} // namespace

LogBudget::~LogBudget() {
    if (mHeldInAll > 0) {
        Quarn::FDebug::Warn(Total());
    }
}

bool LogBudget::Refill(Share& share, int64_t most, microseconds refill) const {
    if (mNow > share.Since) {
        // Only whole lines are added, and the remainder of the time is kept. With a line every 10
        // s, 25 s add 2 lines and move `Since` by 20 s, so the next line is due 5 s later. A full
        // share moves `Since` to now, as time spent full earns nothing.
        const int64_t grown = (mNow - share.Since) / refill;
        share.Lines = std::min(most, share.Lines + grown);
        share.Since = share.Lines == most ? mNow : share.Since + grown * refill;
    }
    return share.Lines == most;
}

void LogBudget::Refill(PeerLedger::LogLines& share) const {
    // A share marked full counts as whole at this moment, whatever its `Lines` and `Since` say,
    // which is why `Update` can pass over it.
    Share lines{share.IsFull ? mShares.AddressLines : share.Lines, share.IsFull ? mNow : share.Since};
    share.IsFull = Refill(lines, mShares.AddressLines, mShares.AddressRefill);
    share.Lines = lines.Lines;
    share.Since = lines.Since;
}

bool LogBudget::Admit(const std::string& address) {
    std::optional<std::string> note;
    {
        const std::lock_guard lock(mLock);
        Refill(mServer, mShares.ServerLines, mShares.ServerRefill);
        // Absent when the line goes out; otherwise whether the address's share is what held it back.
        const std::optional<bool> isAddressShareSpent =
            mLedger->WithAddress(address, [&](PeerLedger::AddressCosts& costs) -> std::optional<bool> {
                Refill(costs.Log);
                // A line needs both shares and is charged to both or neither, so an address that
                // has spent its own share does not drain the server's.
                if (costs.Log.Lines == 0 || mServer.Lines == 0) {
                    return costs.Log.Lines == 0;
                }
                --costs.Log.Lines;
                // Left set, it would make the next `Refill` restore the whole share.
                costs.Log.IsFull = false;
                --mServer.Lines;
                return std::nullopt;
            });
        if (!isAddressShareSpent) {
            return true;
        }
        note = HoldBack(address, *isAddressShareSpent);
    }
    if (note) {
        Quarn::FDebug::Warn(*note);
    }
    return false;
}

// Expects `mLock` to be held. Only the first line of a run yields a note; `Update` ends the run by
// setting `mHeldInAll` back to zero.
std::optional<std::string> LogBudget::HoldBack(const std::string& address, bool isAddressShareSpent) {
    ++mHeld;
    ++mHeldByAddress[address];
    if (mHeldAddresses.size() < COUNTED_ADDRESSES) {
        mHeldAddresses.insert(address);
    }
    if (mHeldInAll++ > 0) {
        return std::nullopt;
    }
    if (isAddressShareSpent) {
        return fmt::format("holding back the log lines of links from {}, which have had their address's share",
                           address);
    }
    return fmt::format("holding back the log lines of links, which have had the server's share, from {} first",
                       address);
}

void LogBudget::Update(microseconds now) {
    std::optional<std::string> note;
    {
        const std::lock_guard lock(mLock);
        // Time never runs backwards here, even if a caller passes an earlier value.
        mNow = std::max(mNow, now);
        if (!mLastReport) {
            mLastReport = mNow;
        }
        const microseconds since = *mLastReport;
        if (mNow - since < REPORT_INTERVAL) {
            return;
        }
        mLastReport = mNow;
        mLedger->ForEachAddress([&](PeerLedger::AddressCosts& costs) {
            if (!costs.Log.IsFull) {
                Refill(costs.Log);
            }
        });
        // If 12 lines are held back in one interval and none in the next, the first report names
        // the 12 and the second gives the total and ends the run.
        if (mHeld > 0) {
            note = fmt::format("{} of links held back in the last {} s: {}", LogLines(mHeld),
                               std::chrono::duration_cast<std::chrono::seconds>(mNow - since).count(), Summary());
            mHeld = 0;
            mHeldByAddress.clear();
        } else if (mHeldInAll > 0) {
            note = "the log takes the lines of links again; " + Total();
            mHeldInAll = 0;
            mHeldAddresses.clear();
        }
    }
    if (note) {
        Quarn::FDebug::Warn(*note);
    }
}

std::string LogBudget::Summary() const {
    std::vector<std::pair<int64_t, std::string>> most;
    most.reserve(mHeldByAddress.size());
    for (const auto& [address, held] : mHeldByAddress) {
        most.emplace_back(held, address);
    }
    const auto named = std::min(most.size(), NAMED_ADDRESSES);
    // Only the leading entries need sorting. With counts of 50, 20, 5, 4 and 1, the first three
    // are named and the rest become "5 of 2 other addresses".
    std::ranges::partial_sort(most, most.begin() + static_cast<ptrdiff_t>(named), std::greater());
    std::string text;
    for (size_t index = 0; index < named; ++index) {
        text += fmt::format("{}{} of {}", index == 0 ? "" : ", ", most[index].first, most[index].second);
    }
    if (most.size() > named) {
        int64_t others = 0;
        for (size_t index = named; index < most.size(); ++index) {
            others += most[index].first;
        }
        text += fmt::format(" and {} of {} other addresses", others, most.size() - named);
    }
    return text;
}

std::string LogBudget::Total() const {
    // The set stops growing at the cap, so a full one gives only a lower bound.
    const std::string from = mHeldAddresses.size() == 1 ? *mHeldAddresses.begin()
                             : mHeldAddresses.size() < COUNTED_ADDRESSES
                                 ? fmt::format("{} addresses", mHeldAddresses.size())
                                 : fmt::format("{} addresses or more", COUNTED_ADDRESSES);
    return fmt::format("{} of links from {} {} held back in all", LogLines(mHeldInAll), from,
                       mHeldInAll == 1 ? "was" : "were");
}

LinkLog::~LinkLog() {
    if (mHeldBack > mToldHeldBack && SpendBudgetLine()) {
        Quarn::FDebug::Warn("{0} lines of this link were held back in all", mHeldBack);
    }
}

Quarn::TcpSocket::FailureTeller LinkLog::FailureTeller() const {
    if (!mShare.Budget) {
        return nullptr;
    }
    return
        [budget = std::weak_ptr(mShare.Budget), address = mShare.Address](int64_t failures, const std::string& error) {
            // A server that has ended holds nothing back.
            const std::shared_ptr<LogBudget> live = budget.lock();
            if (!live || live->Admit(address)) {
                Quarn::FDebug::Print("a link of {0} closed after {1} failed writes, the first with: {2}", address,
                                     failures, error);
            }
        };
}

bool LinkLog::Admit() {
    if (mWritten < WHOLE_LINES) {
        // Counted even if the budget then refuses the line.
        ++mWritten;
        return SpendBudgetLine();
    }
    ++mHeldBack;
    // Counts fall due at 10, 100 and 1000 lines held back, and so on.
    if (mHeldBack >= std::max<int64_t>(1, mToldHeldBack) * COUNT_GROWTH) {
        if (SpendBudgetLine()) {
            Quarn::FDebug::Warn("{0} lines of this link held back so far", mHeldBack);
        }
        // Moves on even when the budget refused the count, so the next attempt waits for another
        // tenfold growth.
        mToldHeldBack = mHeldBack;
    }
    return false;
}

// Without a budget, only the link's own limit applies.
bool LinkLog::SpendBudgetLine() {
    return !mShare.Budget || mShare.Budget->Admit(mShare.Address);
}

} // namespace Game
