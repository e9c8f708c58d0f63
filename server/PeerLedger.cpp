/*
 * Counts what each address and link costs: open links by address and port, and the bytes held for
 * all of them in one sum. A link enters through `Open` and leaves the list through `Close`, but
 * its bytes stay in the sum until they are released or its `LinkCosts` dies. Links change the sum
 * from whichever thread they run on, and readers that find it at the budget queue a callback,
 * which `ResumeReaders` runs later. The address map and that queue have a mutex each, while the
 * lists of links have none and belong to one thread.
 */
#include "server/PeerLedger.h"

#include <algorithm>
#include <utility>

namespace Game {

LinkCosts::LinkCosts(PeerLedger& ledger, std::string address, PortKind port)
    : Address(std::move(address)), Port(port), mLedger(ledger.weak_from_this()), mSince(ledger.Now()) {}

// Takes off whatever the link still holds, or the sum would stay too high for good. The ledger is
// held weakly, so a link may outlive it.
LinkCosts::~LinkCosts() {
    if (const std::shared_ptr<PeerLedger> ledger = mLedger.lock()) {
        ledger->Count(-static_cast<int64_t>(Held()));
    }
}

void LinkCosts::OnChange(int64_t delta) {
    if (const std::shared_ptr<PeerLedger> ledger = mLedger.lock()) {
        ledger->Count(delta);
    }
}

// The time of standing restarts only on a real change of kind. A link that goes from `Stranger` to
// `Answering` and back keeps its first time, so sending requests does not make it look younger to
// `ChooseToMakeRoomFor`.
void LinkCosts::SetStanding(Standing standing) {
    const auto isStranger = [](Standing of) { return of <= Standing::Stranger || of == Standing::Answering; };
    if (mStanding != standing && !(isStranger(mStanding) && isStranger(standing))) {
        const std::shared_ptr<PeerLedger> ledger = mLedger.lock();
        mSince = ledger ? ledger->Now() : mSince;
    }
    mStanding = standing;
}

bool LinkCosts::MayRead(std::function<void()> resume) {
    const std::shared_ptr<PeerLedger> ledger = mLedger.lock();
    if (!ledger || !ledger->IsOverBudget()) {
        return true;
    }
    // The callback is queued even if the sum has fallen since the test; the next `ResumeReaders`
    // picks it up.
    ledger->HoldBack(std::move(resume));
    return false;
}

std::shared_ptr<PeerLedger> PeerLedger::Create(const Limits& limits) {
    return std::shared_ptr<PeerLedger>(new PeerLedger(limits));
}

// Answers null when the address has its fill on this port. The ports count apart: with a limit of
// 2, two game links leave room for two battle links.
std::shared_ptr<LinkCosts> PeerLedger::Open(const std::string& address, PortKind port) {
    {
        const std::lock_guard lock(mMutex);
        int32_t& links = mAddresses[address].Links[static_cast<size_t>(port)];
        if (links >= mLimits.MaxLinksPerAddress) {
            ForgetIfIdle(address);
            return nullptr;
        }
        ++links;
    }
    auto link = std::make_shared<LinkCosts>(*this, address, port);
    // A bare pointer, so the link must go through `Close` before its last owner lets go of it.
    mLinks.push_back(link.get());
    return link;
}

void PeerLedger::Close(LinkCosts& link) {
    // Only the first call counts; a second would take another link's place off the address.
    if (!std::exchange(link.mIsOpen, false)) {
        return;
    }
    std::erase(mLinks, &link);
    if (link.Held() > 0) {
        mLingering.push_back(link.weak_from_this());
    }
    const std::lock_guard lock(mMutex);
    --mAddresses[link.Address].Links[static_cast<size_t>(link.Port)];
    ForgetIfIdle(link.Address);
}

namespace {

/// Where a link stands for the choice of whom to close. One that stands silent but has been heard from is a stranger,
/// and a stranger whose request waits for the loop's turn is answered already: it is the newcomer's one request.
Standing RankOf(const LinkCosts& link) {
    const Standing standing = link.GetStanding();
    if (standing < Standing::Answering && link.HeldBy(Quarn::ByteMeter::Part::Queue) > 0) {
        return Standing::Answering;
    }
    return standing == Standing::Silent && link.HasHeard() ? Standing::Stranger : standing;
}

/// The order in which links are closed to make room, the first first.
int32_t TurnToCloseOf(const LinkCosts& link, std::chrono::microseconds now) {
    switch (RankOf(link)) {
        // A silent link goes first once its time is up, but last before that, so that a newcomer
        // gets a chance to speak.
        case Standing::Silent: return now - link.StandingSince() >= PeerLedger::SILENCE_TO_CLOSE ? 0 : 3;
        case Standing::IdleSeat: return 1;
        default: return 2;
    }
}

} // namespace

// Picks a link to close for a newcomer from `address`, or null. Only addresses with more closable
// links than the newcomer's own are considered: if it has 2, an address with 2 is spared and one
// with 3 is not. So no address can push out its equals, nor its own links. Among the candidates
// the lowest turn wins, then the longest standing.
LinkCosts* PeerLedger::ChooseToMakeRoomFor(const std::string& address) const {
    std::map<std::string_view, int32_t> closable;
    for (const LinkCosts* link : mLinks) {
        if (RankOf(*link) < Standing::Answering) {
            ++closable[link->Address];
        }
    }
    const int32_t own = closable.contains(address) ? closable.at(address) : 0;
    LinkCosts* chosen = nullptr;
    int32_t chosenTurn = 0;
    for (LinkCosts* link : mLinks) {
        if (RankOf(*link) >= Standing::Answering || closable.at(link->Address) <= own) {
            continue;
        }
        const int32_t turn = TurnToCloseOf(*link, mNow);
        if (!chosen || turn < chosenTurn || (turn == chosenTurn && link->StandingSince() < chosen->StandingSince())) {
            chosen = link;
            chosenTurn = turn;
        }
    }
    return chosen;
}

int32_t PeerLedger::LinksOf(const std::string& address, PortKind port) const {
    const std::lock_guard lock(mMutex);
    const auto found = mAddresses.find(address);
    return found != mAddresses.end() ? found->second.Links[static_cast<size_t>(port)] : 0;
}

// Open links only; what closed ones still hold is in the ledger's sum but not here.
size_t PeerLedger::BytesOf(const std::string& address) const {
    size_t bytes = 0;
    for (const LinkCosts* link : mLinks) {
        bytes += link->Address == address ? link->Held() : 0;
    }
    return bytes;
}

// The caller holds `mMutex`. Erasing ends references into the entry, so none may be used
// afterwards.
void PeerLedger::ForgetIfIdle(const std::string& address) {
    const auto found = mAddresses.find(address);
    if (found != mAddresses.end() && found->second.IsIdle()) {
        mAddresses.erase(found);
    }
}

void PeerLedger::Count(int64_t delta) {
    // The sum is unsigned, so a fall is subtracted as a positive number. Relaxed order is enough,
    // as no other data is published through the sum.
    if (delta >= 0) {
        mHeld.fetch_add(static_cast<size_t>(delta), std::memory_order_relaxed);
    } else {
        mHeld.fetch_sub(static_cast<size_t>(-delta), std::memory_order_relaxed);
    }
}

void PeerLedger::HoldBack(std::function<void()> resume) {
    const std::lock_guard lock(mHeldBackMutex);
    mHeldBack.push_back(std::move(resume));
}

bool PeerLedger::IsHoldingBack() const {
    const std::lock_guard lock(mHeldBackMutex);
    return !mHeldBack.empty();
}

void PeerLedger::ResumeReaders() {
    if (IsOverBudget()) {
        return;
    }
    std::vector<std::function<void()>> heldBack;
    {
        const std::lock_guard lock(mHeldBackMutex);
        heldBack = std::exchange(mHeldBack, {});
    }
    // Called with the mutex free, since a resumed reader may ask `MayRead` again and be queued by
    // `HoldBack`, which takes the same mutex. Such a reader lands in the new queue and waits for
    // the next call.
    for (const std::function<void()>& resume : heldBack) {
        resume();
    }
}

} // namespace Game
