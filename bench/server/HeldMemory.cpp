// What links hold at the server and in the system's sockets without sending a whole frame or reading a reply, and
// what the server gives back once they have gone.

#include <algorithm>
#include <string>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"
#include "bench/server/SocketMemory.h"
#include "server/SessionServer.h"

namespace Bench {

namespace {

constexpr int32_t LINKS_PER_ADDRESS = 32;
constexpr int32_t HEAD_SIZE = 1 + 1 + sizeof(int32_t);
/// The largest body that the server takes from a player.
constexpr int32_t PLAYER_BODY = 16 << 10;

/// All of a frame of that body but its last bytes, to be sent on each of many links.
std::shared_ptr<const NetPayload> FrameBut(int32_t body, int32_t missing) {
    NetPayload frame = LinkCrowd::Frame(true, 1, UNKNOWN_COMMAND, NetPayload(body - HEAD_SIZE));
    frame.resize(frame.size() - missing);
    return std::make_shared<const NetPayload>(std::move(frame));
}

void SendToAll(LinkCrowd& crowd, const std::vector<int32_t>& links, const std::shared_ptr<const NetPayload>& bytes) {
    for (const int32_t link : links) {
        crowd.SendBytes(link, bytes);
    }
    crowd.PumpUntil([&] { return std::ranges::all_of(links, [&](int32_t link) { return crowd.IsFlushed(link); }); },
                    ANSWER_SECONDS);
}

double GivingBackSeconds() {
    return IsQuick() ? 20 : 60;
}

constexpr int32_t STALLED_MISSING = 100;

std::string StalledTitle(int32_t addresses) {
    return fmt::format("{} addresses x {} logged-in links, each {} bytes short of a {} KiB frame", addresses,
                       LINKS_PER_ADDRESS, STALLED_MISSING, PLAYER_BODY >> 10);
}

/// Logs them in and sends each its frame but the end: answers those that are still open once the server has read it.
std::vector<int32_t> StalledLinks(LinkCrowd& crowd, const BenchServer& server, int32_t addresses,
                                  const Figure& figure) {
    constexpr double SETTLING_SECONDS = 2;
    const std::vector<int32_t> stalled = LoggedInLinks(crowd, server, addresses * LINKS_PER_ADDRESS, LINKS_PER_ADDRESS);
    SendToAll(crowd, stalled, FrameBut(PLAYER_BODY, STALLED_MISSING));
    crowd.PumpFor(SETTLING_SECONDS);
    const double held = server.ReadMemory().Resident;
    Line("stalled links logged in, then still open",
         fmt::format("{} of {}; {}", stalled.size(), addresses * LINKS_PER_ADDRESS,
                     stalled.size() - CountClosed(crowd, stalled)));
    Line("  server memory that they hold", fmt::format("{:.0f} MB", held - figure.Before().Resident));
    return stalled;
}

void CloseAll(LinkCrowd& crowd, const std::vector<int32_t>& links) {
    for (const int32_t link : links) {
        crowd.Close(link);
    }
}

/// The fastest and slowest pace of the rounds of requests of the links that never read.
constexpr double FASTEST_ROUND = 0.02;
constexpr double SLOWEST_ROUND = 0.05;
/// Requests that the server refuses at once, without touching an account, so that it keeps up with many links.
constexpr int32_t REQUESTS_A_ROUND = 50;

/// A round of requests, the first numbered `firstSeq`: a link numbers its requests one after another.
std::shared_ptr<const NetPayload> RoundOf(int32_t firstSeq) {
    NetPayload round;
    for (int32_t seq = firstSeq; seq < firstSeq + REQUESTS_A_ROUND; ++seq) {
        const NetPayload frame = LinkCrowd::Frame(true, seq, UNKNOWN_COMMAND, {});
        round.insert(round.end(), frame.begin(), frame.end());
    }
    return std::make_shared<const NetPayload>(std::move(round));
}

/// Links that never read and send a round of requests each at a pace of its own, from the fastest to the slowest,
/// their first rounds spread over their intervals.
class UnreadLinks {
public:
    UnreadLinks(LinkCrowd& crowd, std::vector<int32_t> links) : mCrowd(crowd), mLinks(std::move(links)) {
        const double last = static_cast<double>(std::max<size_t>(mLinks.size(), 2) - 1);
        for (size_t index = 0; index < mLinks.size(); ++index) {
            const double share = static_cast<double>(index) / last;
            mIntervals.push_back(FASTEST_ROUND + (SLOWEST_ROUND - FASTEST_ROUND) * share);
            mNext.push_back(mSince + mIntervals.back() * share);
            // The login had the sequence number 0.
            mNextSeq.push_back(1);
            crowd.StopReading(mLinks[index]);
        }
    }

    void Keep() {
        const double now = Now();
        for (size_t index = 0; index < mLinks.size(); ++index) {
            if (now >= mNext[index] && !mCrowd[mLinks[index]].IsClosed) {
                mCrowd.SendBytes(mLinks[index], RoundOf(mNextSeq[index]));
                mNextSeq[index] += REQUESTS_A_ROUND;
                ++mRounds;
                mNext[index] = now + mIntervals[index];
            }
        }
    }

    /// How many of the `count` links logged in, how many the server closed and when, and the requests sent.
    void Tell(int32_t count, size_t replyBytes) const {
        const double lasted = Now() - mSince;
        double firstClosed = lasted;
        for (const int32_t link : mLinks) {
            firstClosed = mCrowd[link].IsClosed ? std::min(firstClosed, mCrowd[link].CloseTime - mSince) : firstClosed;
        }
        const size_t closed = CountClosed(mCrowd, mLinks);
        Line("links logged in, then closed by the server",
             fmt::format("{} of {}; {} within {:.0f} s{}", mLinks.size(), count, closed, lasted,
                         closed > 0 ? fmt::format(", the first after {:.1f} s", firstClosed) : ""));
        const double requests = static_cast<double>(mRounds) * REQUESTS_A_ROUND;
        Line("requests sent, each refused with a reply",
             fmt::format("{:.0f} a second, {:.0f} KB of replies a second to each link ({} bytes each)",
                         requests / lasted,
                         requests * static_cast<double>(replyBytes) / 1e3 / lasted /
                             static_cast<double>(std::max<size_t>(mLinks.size(), 1)),
                         replyBytes));
    }

private:
    LinkCrowd& mCrowd;
    std::vector<int32_t> mLinks;
    double mSince = Now();
    std::vector<double> mIntervals;
    std::vector<double> mNext;
    std::vector<int32_t> mNextSeq;
    int64_t mRounds = 0;
};

/// The most that the sockets of the server's game port held, and that all the system's TCP sockets grew by since the
/// sampler was made, among readings a quarter of a second apart.
class SocketSampler {
public:
    explicit SocketSampler(const BenchServer& server)
        : mServer(server), mTcpBefore(SystemTcpMegabytes()), mMostTcp(mTcpBefore) {}

    void Sample() {
        constexpr double SAMPLE_SECONDS = 0.25;
        const double now = Now();
        if (now < mNext) {
            return;
        }
        const SocketMemory sockets = SocketMemory::Read(mServer.Port());
        mMost = {.ServerEnds = std::max(mMost.ServerEnds, sockets.ServerEnds),
                 .LargestServerEnd = std::max(mMost.LargestServerEnd, sockets.LargestServerEnd),
                 .OtherEnds = std::max(mMost.OtherEnds, sockets.OtherEnds),
                 .IsKnown = mMost.IsKnown || sockets.IsKnown};
        mMostTcp = std::max(mMostTcp, SystemTcpMegabytes());
        mNext = now + SAMPLE_SECONDS;
    }

    void Tell(size_t links) const {
        const double perLink = 1.0 / static_cast<double>(std::max<size_t>(links, 1));
        if (mMost.IsKnown) {
            Line("the most that the server's ends of the links held in the system",
                 fmt::format("{:.1f} MB, {:.2f} MB a link; the most of one link {:.2f} MB", mMost.ServerEnds,
                             mMost.ServerEnds * perLink, mMost.LargestServerEnd));
            Line("  the most that the links' own ends held", fmt::format("{:.1f} MB", mMost.OtherEnds));
        } else {
            Line("the server's ends of the links", "the system did not tell their memory");
        }
        const double grown = mMostTcp - mTcpBefore;
        Line("the most that the system's TCP memory grew by, all sockets",
             fmt::format("{:.0f} MB, {:.2f} MB a link", grown, grown * perLink));
    }

private:
    const BenchServer& mServer;
    double mTcpBefore = 0;
    double mMostTcp = 0;
    double mNext = 0;
    SocketMemory mMost;
};

} // namespace

/// Logged-in links, 32 from each address, each stalled 100 bytes short of the largest frame of a player; then
/// logged-in links that flood requests on top; then what the server still holds a minute after all have gone.
void MeasureStalledFrames() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const int32_t addresses = Scaled(560, 40);
    const int32_t flooding = Scaled(1024, 256);
    const double floodSeconds = IsQuick() ? 10 : 30;
    const Figure figure(fmt::format("{}, then {} logged-in links flooding requests", StalledTitle(addresses), flooding),
                        server);
    LinkCrowd crowd;
    const std::vector<int32_t> stalled = StalledLinks(crowd, server, addresses, figure);

    RequestFlood flood(crowd, server.Port(),
                       {.BodySizes = {24, 200, 900, 2500, 7000}, .IsLoggedIn = true, .IsReopened = false});
    for (const int32_t link : LoggedInLinks(crowd, server, flooding)) {
        flood.Add(link, link);
    }
    MemorySampler memory(server);
    const double since = Now();
    crowd.PumpUntil([&] { return flood.Keep(), memory.Sample(), false; }, floodSeconds);
    memory.Tell(fmt::format("server memory over {:.0f} s of flood on top: most sampled, peak", floodSeconds), figure);
    Line("the flood", flood.Summary(Now() - since));
    Line("stalled links still open",
         fmt::format("{} of {}", stalled.size() - CountClosed(crowd, stalled), stalled.size()));

    flood.CloseAll();
    CloseAll(crowd, stalled);
    crowd.PumpFor(GivingBackSeconds());
    TellMemoryAfter(server, figure, GivingBackSeconds(), "all have closed");
}

/// The same stalled links alone, closed by this side once the server holds their frames: what the server gives back.
void MeasureStalledGone() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const int32_t addresses = Scaled(560, 40);
    const Figure figure(fmt::format("{}, then closed by this side", StalledTitle(addresses)), server);
    LinkCrowd crowd;
    CloseAll(crowd, StalledLinks(crowd, server, addresses, figure));
    crowd.PumpFor(GivingBackSeconds());
    TellMemoryAfter(server, figure, GivingBackSeconds(), "they have closed");
}

/// Logged-in links that never read, each sending a round of requests at a pace that the server keeps up with, so that
/// the replies pile up in the sockets before they do in the server's own queue: what the server and the system hold
/// for them, and whether the server gives them up. A link of the same pace that reads tells whether it keeps up.
void MeasureUnreadSockets() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const int32_t count = Scaled(100, 20);
    const double seconds = IsQuick() ? 10 : 30;
    const Figure figure(fmt::format("{} logged-in links that never read, each sending {} requests every {:.0f} to "
                                    "{:.0f} ms",
                                    count, REQUESTS_A_ROUND, FASTEST_ROUND * 1e3, SLOWEST_ROUND * 1e3),
                        server);
    LinkCrowd crowd;
    SocketSampler sockets(server);
    std::vector<int32_t> links = LoggedInLinks(crowd, server, count + 1);
    if (links.empty()) {
        Line("the links' logins", "all refused");
        return;
    }
    const int32_t reader = links.back();
    links.pop_back();
    std::vector sample{Request(crowd, reader, UNKNOWN_COMMAND, {})};
    AwaitAll(crowd, sample, ANSWER_SECONDS);
    const size_t replyBytes =
        sample.front().Reply
            ? LinkCrowd::Frame(false, REQUESTS_A_ROUND, UNKNOWN_COMMAND, sample.front().Reply->Payload).size()
            : 0;

    const int64_t logBefore = server.LogBytes();
    UnreadLinks unread(crowd, links);
    std::vector<Ask> rounds;
    double nextRound = 0;
    MemorySampler memory(server);
    crowd.PumpUntil(
        [&] {
            unread.Keep();
            if (Now() >= nextRound && (rounds.empty() || IsSettled(crowd, rounds.back()))) {
                for (int32_t request = 0; request < REQUESTS_A_ROUND; ++request) {
                    rounds.push_back(Request(crowd, reader, UNKNOWN_COMMAND, {}));
                }
                nextRound = Now() + (FASTEST_ROUND + SLOWEST_ROUND) / 2;
            }
            memory.Sample();
            sockets.Sample();
            return CountClosed(crowd, links) == links.size();
        },
        seconds);
    unread.Tell(count, replyBytes);
    AwaitAll(crowd, rounds, CONNECT_SECONDS);
    double slowest = 0;
    for (const Ask& ask : rounds) {
        slowest = std::max(slowest, ask.Reply ? ask.Seconds() : 0);
    }
    Line("a link at the same pace that reads: its requests",
         fmt::format("{}; the slowest answer after {:.3f} s", Tally(crowd, rounds), slowest));
    Line("the most that the server grew by",
         fmt::format("{:.0f} MB (most sampled {:.0f} MB, before {:.0f} MB)", memory.Most() - figure.Before().Resident,
                     memory.Most(), figure.Before().Resident));
    sockets.Tell(links.size());
    TellLogSince(server, logBefore);
}

/// Links that never log in, 32 from each of many addresses, each holding all of a frame but its end until the server
/// closes it for not logging in: what the server holds meanwhile, and a minute after they have gone.
void MeasureStrangersHolding() {
    const BenchServer server({});
    const int32_t addresses = Scaled(600, 60);
    constexpr int32_t HELD = 3996;
    // Past the server's wait for a login, with time to close them all.
    constexpr double PATIENCE_SECONDS = 40;
    const Figure figure(fmt::format("{} addresses x {} links that never log in, each holding {} bytes of a frame",
                                    addresses, LINKS_PER_ADDRESS, HELD),
                        server);
    LinkCrowd crowd;
    const double since = Now();
    const std::vector<int32_t> links =
        OpenInWaves(crowd, server.Port(), addresses * LINKS_PER_ADDRESS, LINKS_PER_ADDRESS);
    NetPayload frame =
        LinkCrowd::Frame(true, 0, LoginCommand(), NetPayload(Game::SessionServer::MAX_STRANGER_BODY_SIZE - HEAD_SIZE));
    frame.resize(HELD);
    SendToAll(crowd, links, std::make_shared<const NetPayload>(std::move(frame)));
    Line("links connected", fmt::format("{} of {}", crowd.CountConnected(), links.size()));
    MemorySampler memory(server);
    crowd.PumpUntil([&] { return memory.Sample(), CountClosed(crowd, links) == links.size(); }, PATIENCE_SECONDS);
    memory.Tell("server memory while they were held: most sampled, peak", figure);
    Line("links closed by the server", fmt::format("{} of {}, the last {:.0f} s after the first opened",
                                                   CountClosed(crowd, links), links.size(), Now() - since));
    CloseAll(crowd, links);
    crowd.PumpFor(GivingBackSeconds());
    TellMemoryAfter(server, figure, GivingBackSeconds(), "they have gone");
}

} // namespace Bench
