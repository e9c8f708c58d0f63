#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Quarn {

/// Counts the memory that one link holds for its peer, so that an owner can hold many links to one budget: the frame
/// that is arriving, the messages that wait to be handled, and what waits to be sent. Bytes arrive on the network
/// thread and leave on the owner's, so any thread may count; the owner reads the sum whenever it likes.
///
/// A link without a meter holds itself to its own bounds alone.
class ByteMeter {
public:
    enum class Part : uint8_t {
        /// The buffer that the arriving frame is read into.
        Frame,
        /// The whole messages that wait for the owner's thread.
        Queue,
        /// What the peer has left unread beyond what the system has taken.
        Backlog,
    };

    ByteMeter() = default;
    ByteMeter(const ByteMeter&) = delete;
    ByteMeter& operator=(const ByteMeter&) = delete;
    virtual ~ByteMeter() = default;

    /// What the part holds now, in place of what it held before.
    void Set(Part part, size_t bytes) {
        const size_t before = mParts[static_cast<size_t>(part)].exchange(bytes, std::memory_order_relaxed);
        if (bytes != before) {
            OnChange(static_cast<int64_t>(bytes) - static_cast<int64_t>(before));
        }
    }

    size_t Held() const {
        size_t held = 0;
        for (const std::atomic<size_t>& part : mParts) {
            held += part.load(std::memory_order_relaxed);
        }
        return held;
    }

    size_t HeldBy(Part part) const { return mParts[static_cast<size_t>(part)].load(std::memory_order_relaxed); }

    /// Told on the network thread when bytes have come from the peer, which is then no longer silent.
    void NoteArrival() { mHasHeard.store(true, std::memory_order_relaxed); }
    bool HasHeard() const { return mHasHeard.load(std::memory_order_relaxed); }

    /// Asked on the network thread before a socket reads more from its peer. False holds the reading back until the
    /// owner, once it has room again, calls `resume`, from any thread; the peer's further bytes wait meanwhile in the
    /// system's buffers, which are bounded. By default a link may always read.
    virtual bool MayRead(std::function<void()> /*resume*/) { return true; }

protected:
    /// Runs on the thread that counted, with what the sum has grown by.
    virtual void OnChange(int64_t /*delta*/) {}

private:
    static constexpr size_t PARTS = 3;

    std::array<std::atomic<size_t>, PARTS> mParts{};
    std::atomic<bool> mHasHeard = false;
};

} // namespace Quarn
