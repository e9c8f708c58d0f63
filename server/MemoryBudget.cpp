#include "server/MemoryBudget.h"

#include <algorithm>

#include <malloc.h>

#include "base/logging/FDebug.h"
#include "serialization/net/ByteMeter.h"
#include "server/SessionServer.h"
#include "server/rooms/RoomDirectory.h"

namespace Game {

namespace {

constexpr size_t TRIM_STEP = size_t{64} << 20;
/// What a fall to nothing must have freed to be worth a trim, in parts of a step.
constexpr size_t TRIM_STEPS_AT_THE_END = 8;
/// Once past the budget, holders are given up until this part of it is free again, so that the readers held back find
/// room for more than a read each.
constexpr size_t ROOM_AFTER_GIVING_UP = 8;
/// A flood goes on giving up holders for as long as it lasts, which one line every so often tells.
constexpr std::chrono::seconds TELL_EVERY{10};

} // namespace

MemoryBudget::MemoryBudget(std::shared_ptr<PeerLedger> ledger)
    : mLedger(std::move(ledger)), mBytes(mLedger->MaxHeldBytes()) {}

void MemoryBudget::Keep(std::initializer_list<const SessionServer*> listeners, const RoomDirectory& rooms,
                        std::chrono::microseconds now) {
    size_t held = AddUp(listeners, rooms);
    // The links stop reading at the budget, so the loop alone would keep the server at it for as long as a flood lasts,
    // and every link, a player's too, would read only what the loop frees; giving up the largest makes room.
    if (IsOver(held) || mLedger->IsHoldingBack()) {
        held = GiveUpTheLargest(held, mBytes - mBytes / ROOM_AFTER_GIVING_UP, now);
    }
    mHolders.clear();
    TellWhenDue(now);
    TrimAfterAFall(held);
    mLedger->ResumeReaders();
}

size_t MemoryBudget::AddUp(std::initializer_list<const SessionServer*> listeners, const RoomDirectory& rooms) {
    // The ledger's sum holds what closed links still hold too.
    size_t held = mLedger->HeldBytes();
    mLedger->ForEachLingering([&](const std::shared_ptr<LinkCosts>& link) {
        mHolders.push_back({.Bytes = link->Held(), .Lingering = link});
    });
    for (const SessionServer* listener : listeners) {
        for (const std::shared_ptr<Quarn::TcpNetClient>& link : listener->Clients()) {
            if (const std::shared_ptr<Quarn::ByteMeter>& costs = link->Meter()) {
                mHolders.push_back({.Bytes = costs->Held(), .Link = link.get()});
            }
        }
    }
    rooms.ForEach([&](Room& room) {
        mHolders.push_back({.Bytes = room.HistoryBytes(), .Room = &room});
        held += room.HistoryBytes();
    });
    return held;
}

size_t MemoryBudget::GiveUpTheLargest(size_t held, size_t target, std::chrono::microseconds now) {
    // What links that have closed keep goes first: their peers have left or been sent away, and lose only a farewell.
    std::ranges::sort(mHolders, std::ranges::greater(),
                      [](const Holder& holder) { return std::pair(holder.Lingering != nullptr, holder.Bytes); });
    for (const Holder& holder : mHolders) {
        if (held <= target || holder.Bytes == 0) {
            break;
        }
        if (GiveUp(holder, now)) {
            mUntoldBytes += holder.Bytes;
        }
        held -= std::min(held, holder.Bytes);
    }
    return held;
}

bool MemoryBudget::GiveUp(const Holder& holder, std::chrono::microseconds now) {
    if (holder.Lingering) {
        if (holder.Lingering->LetGo) {
            holder.Lingering->LetGo();
        }
        return false;
    }
    if (holder.Room) {
        holder.Room->GiveUp(now);
        ++mUntoldRooms;
        return true;
    }
    // At once, without the linger that would keep what the peer has not read.
    if (const auto socket = std::static_pointer_cast<Quarn::TcpSocket>(holder.Link->Sock())) {
        socket->GiveUp();
    }
    holder.Link->Close("past the server's budget");
    ++mUntoldLinks;
    return true;
}

void MemoryBudget::TellWhenDue(std::chrono::microseconds now) {
    if (mUntoldLinks + mUntoldRooms == 0 || (mToldAt && now - *mToldAt < TELL_EVERY)) {
        return;
    }
    constexpr size_t MEBIBYTE = size_t{1} << 20;
    Quarn::FDebug::Warn(
        "the server held more than its budget of {0} MiB for its peers: closed {1} links and ended {2} rooms that held "
        "{3} MiB",
        mBytes / MEBIBYTE, mUntoldLinks, mUntoldRooms, mUntoldBytes / MEBIBYTE);
    mUntoldLinks = 0;
    mUntoldRooms = 0;
    mUntoldBytes = 0;
    mToldAt = now;
}

void MemoryBudget::TrimAfterAFall(size_t held) {
    mMostSinceTrim = std::max(mMostSinceTrim, held);
    const size_t freed = mMostSinceTrim - held;
    // The allocator keeps what is freed for later, and a flood that has passed would hold it for good; the network
    // thread's arena too, which the trim walks with the others. The end of a flood may lie less than a step below the
    // last trim, so a fall by most of what was held trims too.
    if (freed >= TRIM_STEP || (held < freed && freed >= TRIM_STEP / TRIM_STEPS_AT_THE_END)) {
        malloc_trim(0);
        mMostSinceTrim = held;
    }
}

} // namespace Game
