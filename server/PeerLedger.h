#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "serialization/net/ByteMeter.h"

namespace Game {

class PeerLedger;

/// The two ports of the server, whose links share the descriptors and the budget.
enum class PortKind : uint8_t { Game, Battle };

/// What closing a link would cost its peer, from the least to the most. A newcomer who finds no descriptor to spare
/// may take the place only of a link that stands below `Answering`.
enum class Standing : uint8_t {
    /// Connected, and nothing has arrived from it yet.
    Silent,
    /// It has sent something, but is neither logged in nor seated.
    Stranger,
    /// A seat of a room made without a login that has not sent a command yet.
    IdleSeat,
    /// Its login is being answered: a hash waits or runs for it.
    Answering,
    /// Logged in, or a seat that plays.
    Player,
};

/// What one open link costs the server: it is counted from its accept until its socket has let go of the last byte,
/// which may be a while after the link has closed. The bytes are counted on any thread; the rest lives on the owner's.
class LinkCosts final : public Quarn::ByteMeter, public std::enable_shared_from_this<LinkCosts> {
public:
    LinkCosts(PeerLedger& ledger, std::string address, PortKind port);
    ~LinkCosts() override;

    const std::string Address;
    const PortKind Port;

    Standing GetStanding() const { return mStanding; }
    void SetStanding(Standing standing);
    /// When the link came to stand where it stands. A link that has not logged in is a stranger from its accept: its
    /// first bytes, and the moments in which its requests are answered, do not make it any younger.
    std::chrono::microseconds StandingSince() const { return mSince; }

    bool MayRead(std::function<void()> resume) override;

    /// Set by the link's owner: closes the link at once, on the owner's thread, so that a newcomer of either port may
    /// take its descriptor.
    std::function<void(const std::string& description)> Evict;
    /// Set by the link's owner: frees at once, from any thread, what the link's socket still keeps for the peer, as
    /// it may for a while after the link has closed.
    std::function<void()> LetGo;

private:
    friend class PeerLedger;

    void OnChange(int64_t delta) override;

    /// Null once the ledger has ended; a socket may outlive its server.
    std::weak_ptr<PeerLedger> mLedger;
    Standing mStanding = Standing::Silent;
    std::chrono::microseconds mSince;
    /// Whether the link is still one of the server's: a closed link may hold bytes for a while, but no place.
    bool mIsOpen = true;
};

/// The one place where the server keeps what each address and each link costs it: the links it holds on each port and
/// how they stand, the descriptors and bytes they take, the hashing the address has asked for and the log lines it
/// has written. Every rule that bounds a peer reads from here, so that a load is judged the same however it is spread:
/// over one address or many, over one link or many.
///
/// It is shared by the owner's thread, the password threads, the network thread and whoever logs; one lock guards the
/// addresses, and the bytes are atomic.
class PeerLedger : public std::enable_shared_from_this<PeerLedger> {
public:
    /// What the password worker keeps of an address.
    struct Hashing {
        /// Its jobs that wait for a thread.
        size_t Waiting = 0;
        /// The turn on the worker's clock that the address's next ask takes, unless the clock is past it: one more
        /// than its last ask's. 0 once the clock has reached it, when the address is even with one never seen.
        uint64_t Turn = 0;
        /// Which of the worker's asks was its last. Among asks of one turn, the address that has asked least lately
        /// goes first.
        uint64_t LastAsk = 0;

        bool IsIdle() const { return Waiting == 0 && Turn == 0; }
    };

    /// What an address may still write to the log: a number of lines that grows back over time. A full share is as
    /// good as none.
    struct LogLines {
        int64_t Lines = 0;
        /// When `Lines` was last brought up to date.
        std::chrono::microseconds Since{};
        bool IsFull = true;

        bool IsIdle() const { return IsFull; }
    };

    /// All that one address costs, but its bytes, which its links count.
    struct AddressCosts {
        std::array<int32_t, 2> Links{};
        Hashing Hash;
        LogLines Log;

        bool IsIdle() const { return Links[0] == 0 && Links[1] == 0 && Hash.IsIdle() && Log.IsIdle(); }
    };

    struct Limits {
        /// Links that one address may hold open at once on each port.
        int32_t MaxLinksPerAddress = 0;
        /// What all links together may hold; past it they stop reading until the owner has given memory back.
        size_t MaxHeldBytes = 0;
    };

    /// Made shared, since the costs of a link may outlive it.
    static std::shared_ptr<PeerLedger> Create(const Limits& limits);

    PeerLedger(const PeerLedger&) = delete;
    PeerLedger& operator=(const PeerLedger&) = delete;

    /// Counts a new link of `address`, or answers null when the address holds its share of links on that port.
    std::shared_ptr<LinkCosts> Open(const std::string& address, PortKind port);
    /// The link has left the server; what its socket still holds counts until the socket lets go.
    void Close(LinkCosts& link);

    /// The open links, in the order they came. For the owner's thread.
    const std::vector<LinkCosts*>& Links() const { return mLinks; }

    /// Runs `visit` on each link that has closed and whose socket still keeps bytes for its peer, to deliver them
    /// before it lets go. For the owner's thread.
    template <class Visit>
    void ForEachLingering(Visit visit) {
        std::erase_if(mLingering, [&](const std::weak_ptr<LinkCosts>& lingering) {
            const std::shared_ptr<LinkCosts> link = lingering.lock();
            if (!link || link->Held() == 0) {
                return true;
            }
            visit(link);
            return false;
        });
    }

    /// Runs `visit` on the costs of `address` under the lock, and forgets the address if nothing is left of it.
    template <class Visit>
    auto WithAddress(const std::string& address, Visit visit) {
        const std::lock_guard lock(mMutex);
        AddressCosts& costs = mAddresses[address];
        struct Forget {
            ~Forget() { Ledger.ForgetIfIdle(Address); }
            PeerLedger& Ledger;
            const std::string& Address;
        } forget{*this, address};
        return visit(costs);
    }

    /// Runs `visit` on the costs of every address under the lock, and forgets those that nothing is left of.
    template <class Visit>
    void ForEachAddress(Visit visit) {
        const std::lock_guard lock(mMutex);
        for (auto address = mAddresses.begin(); address != mAddresses.end();) {
            visit(address->second);
            address = address->second.IsIdle() ? mAddresses.erase(address) : std::next(address);
        }
    }

    /// The link that a newcomer of `address`, on either port, takes the place of when no descriptor is left, or null
    /// when it may take none. What has sent nothing for `SILENCE_TO_CLOSE` goes first, then idle seats, then strangers,
    /// then what has only just come and sent nothing yet, the oldest first within each; never a link whose login is
    /// being answered or waits to be, nor a player. And only a link of an address that holds more of
    /// these than the newcomer's own does, so that an address that keeps reopening its links can close those only of
    /// addresses that hold more, while a newcomer from an address of its own is let in. For the owner's thread.
    LinkCosts* ChooseToMakeRoomFor(const std::string& address) const;

    /// A client sends its login as soon as it has connected; a link silent for this long will not. One that has only
    /// just come may be a newcomer whose login is on its way, and it goes after those who have had their say.
    static constexpr std::chrono::seconds SILENCE_TO_CLOSE{2};

    /// Moves the ledger's clock on: the owner's, which never goes back. For the owner's thread.
    void Tick(std::chrono::microseconds now) { mNow = std::max(mNow, now); }
    std::chrono::microseconds Now() const { return mNow; }

    int32_t LinksOf(const std::string& address, PortKind port) const;
    int32_t MaxLinksPerAddress() const { return mLimits.MaxLinksPerAddress; }
    /// What the open links of `address` hold. For the owner's thread.
    size_t BytesOf(const std::string& address) const;

    /// What every link holds together, closed ones that still hold bytes included.
    size_t HeldBytes() const { return mHeld.load(std::memory_order_relaxed); }
    size_t MaxHeldBytes() const { return mLimits.MaxHeldBytes; }
    bool IsOverBudget() const { return mLimits.MaxHeldBytes != 0 && HeldBytes() >= mLimits.MaxHeldBytes; }
    /// Lets the readers that held back read again, once the owner has brought the bytes back under the budget.
    void ResumeReaders();
    /// Whether readers wait for room, which only giving up a holder makes while the budget is spent.
    bool IsHoldingBack() const;
    /// A hash takes its memory for a peer while it runs, as much as a link's bytes do. From any thread.
    void CountHashing(int64_t bytes) { Count(bytes); }

private:
    friend class LinkCosts;

    explicit PeerLedger(const Limits& limits) : mLimits(limits) {}

    /// Under the lock.
    void ForgetIfIdle(const std::string& address);
    void Count(int64_t delta);
    void HoldBack(std::function<void()> resume);

    const Limits mLimits;
    mutable std::mutex mMutex;
    std::map<std::string, AddressCosts, std::less<>> mAddresses;
    std::vector<LinkCosts*> mLinks;
    std::vector<std::weak_ptr<LinkCosts>> mLingering;
    std::chrono::microseconds mNow{};
    std::atomic<size_t> mHeld = 0;

    mutable std::mutex mHeldBackMutex;
    std::vector<std::function<void()>> mHeldBack;
};

} // namespace Game
