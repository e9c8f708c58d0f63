#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "base/logging/FDebug.h"
#include "serialization/net/TcpSocket.h"
#include "server/PeerLedger.h"

namespace Game {

/// The share of the log that the links of one server may take together, and of that, the links of one address. A
/// share is a number of lines at once that grows back over time, so that an address or a crowd of them that keeps
/// causing lines writes only a few an hour, however many links it opens. A line held back is never formatted, only
/// counted by address, and the counts are told: in one line when holding begins, in one a minute while it goes on,
/// naming the addresses that were held back most, and in all once a minute has passed without or at the end.
///
/// What each address may still write is kept in the ledger, beside all else that it costs; the server's share and the
/// counts of what was held back are kept here. Lines may come from any thread; the clock moves only with `Update`.
class LogBudget {
public:
    struct Shares {
        /// Lines that the links of one address may write at once, and how often that grows by one.
        int64_t AddressLines = 100;
        std::chrono::microseconds AddressRefill = std::chrono::seconds(10);
        /// The same for the links of every address together.
        int64_t ServerLines = 1000;
        std::chrono::microseconds ServerRefill = std::chrono::milliseconds(200);
    };

    /// How often the lines held back are told while some are.
    static constexpr std::chrono::microseconds REPORT_INTERVAL = std::chrono::minutes(1);

    LogBudget() : LogBudget(Shares{}) {}
    /// Without a ledger of the server's, the addresses are kept in one of its own.
    explicit LogBudget(const Shares& shares, std::shared_ptr<PeerLedger> ledger = nullptr)
        : mShares(shares), mLedger(ledger ? std::move(ledger) : PeerLedger::Create({})), mServer{shares.ServerLines} {}
    ~LogBudget();
    LogBudget(const LogBudget&) = delete;
    LogBudget& operator=(const LogBudget&) = delete;

    /// Counts a line of a link of `address` against its shares, and answers whether it may go out.
    bool Admit(const std::string& address);

    /// Moves the clock on, which the shares grow back by, and tells what has been held back when that is due.
    void Update(std::chrono::microseconds now);

private:
    struct Share {
        int64_t Lines = 0;
        /// When `Lines` was last brought up to date.
        std::chrono::microseconds Since{};
    };

    /// Adds what has grown back since the share was last used; answers whether it is full.
    bool Refill(Share& share, int64_t most, std::chrono::microseconds refill) const;
    /// The same for the share of an address, which a full one needs no more.
    void Refill(PeerLedger::LogLines& share) const;
    /// A text to tell, for the caller to log once the lock is free.
    std::optional<std::string> HoldBack(const std::string& address, bool isAddressShareSpent);
    std::string Summary() const;
    std::string Total() const;

    const Shares mShares;
    const std::shared_ptr<PeerLedger> mLedger;
    /// Taken before the ledger's, never while it is held.
    std::mutex mLock;
    std::chrono::microseconds mNow{};
    std::optional<std::chrono::microseconds> mLastReport;
    Share mServer;

    /// Held back since the last report.
    std::map<std::string, int64_t> mHeldByAddress;
    int64_t mHeld = 0;
    /// Held back since holding began.
    int64_t mHeldInAll = 0;
    std::set<std::string> mHeldAddresses;
};

/// Whose lines a link writes: the server's budget that they count against, and the peer's address. Without a budget
/// only the link's own limit binds it.
struct LogShare {
    std::shared_ptr<LogBudget> Budget;
    std::string Address;
};

/// The log lines that one link causes. Its peer decides how many those are, so only the first few go out whole; of
/// the rest a count goes out now and then, ever more seldom, and at the end. However long a link goes on, it adds
/// only a few lines to the log, while one that behaves loses none of its own unless its address, or every address
/// together, has had its share of the server's budget.
class LinkLog {
public:
    explicit LinkLog(LogShare share = {}) : mShare(std::move(share)) {}
    ~LinkLog();
    LinkLog(const LinkLog&) = delete;
    LinkLog& operator=(const LinkLog&) = delete;

    template <class... Message>
    void Warn(const Message&... message) {
        if (Admit()) {
            Quarn::FDebug::Warn(message...);
        }
    }

    template <class... Message>
    void Error(const Message&... message) {
        if (Admit()) {
            Quarn::FDebug::Error(message...);
        }
    }

    /// For the link's socket, which may outlive the link: its failed writes become one line of its address's.
    Quarn::TcpSocket::FailureTeller FailureTeller() const;

private:
    /// Counts the line, and answers whether it goes out. One that is held back is never even formatted.
    bool Admit();
    /// Spends a line of the budget on one that the link's own limit lets out, and answers whether there was one.
    bool SpendBudgetLine();

    LogShare mShare;
    int64_t mWritten = 0;
    int64_t mHeldBack = 0;
    int64_t mToldHeldBack = 0;
};

} // namespace Game
