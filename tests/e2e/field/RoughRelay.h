#pragma once

#include <optional>
#include <random>
#include <system_error>

#include "tests/support/RawSocket.h"

namespace Testing {

/// Stands between one client and a server like a bad line: it holds bytes back, hands them on in pieces that respect no
/// message, and can be cut.
class RoughRelay {
public:
    explicit RoughRelay(int32_t serverPort) : mServerPort(serverPort) {}

    int32_t Port() const { return mListener.Port(); }

    /// Drops the connection with what is under way. The client's next one waits until the line is mended.
    void Cut() {
        mLine.reset();
        mIsCut = true;
    }

    void Mend() { mIsCut = false; }

    void Update() {
        if (!mIsCut && mListener.IsReadable()) {
            mLine.emplace(Line{mListener.Accept(), RawSocket::Connect(mServerPort)});
        }
        if (mLine && !(Pass(mLine->Client, mLine->Server) && Pass(mLine->Server, mLine->Client))) {
            mLine.reset();
        }
    }

private:
    static constexpr uint32_t LONGEST_PIECE = 23;
    /// Bytes move in one of so many updates.
    static constexpr uint32_t HESITATION = 3;

    struct Line {
        RawSocket Client;
        RawSocket Server;
    };

    /// False when either end has closed.
    bool Pass(const RawSocket& from, const RawSocket& to) {
        if (mRandom() % HESITATION != 0) {
            return true;
        }
        std::vector<uint8_t> piece;
        for (size_t size = 1 + mRandom() % LONGEST_PIECE; piece.size() < size && from.IsReadable();) {
            const std::vector<uint8_t> next = from.Receive(1);
            if (next.empty()) {
                return false;
            }
            piece.push_back(next.front());
        }
        try {
            to.Send(piece);
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    const RawSocket mListener = RawSocket::Listen();
    int32_t mServerPort;
    std::optional<Line> mLine;
    std::minstd_rand mRandom;
    bool mIsCut = false;
};

} // namespace Testing
