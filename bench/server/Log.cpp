// What the server's log grows by, when links send damaged frames or go with their replies unread.

#include <algorithm>

#include <fmt/core.h>
#include <sys/socket.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"

namespace Bench {

namespace {

/// Long enough for the server's last lines to reach the log's reader.
constexpr double LOG_FLUSH_SECONDS = 1.5;

/// The first field of the record claims more bytes than its value takes: a reader that gets past it logs a position
/// error, and one that checks refuses the record.
NetPayload WithLongerFirstField(NetPayload record) {
    constexpr uint16_t EXTRA = 4;
    Quarn::ByteStream stream(record);
    const auto recordLength = stream.Read<int32_t>();
    stream.ReadVInt();
    const int32_t fieldHead = stream.Position;
    const auto fieldLength = stream.Read<uint16_t>();
    const int32_t fieldEnd = stream.Position + fieldLength;

    Quarn::ByteStream damaged;
    damaged.Push<int32_t>(recordLength + EXTRA);
    damaged.CopyFrom(std::span(record).subspan(sizeof(int32_t), fieldHead - sizeof(int32_t)));
    damaged.Push<uint16_t>(fieldLength + EXTRA);
    damaged.CopyFrom(std::span(record).subspan(fieldHead + sizeof(uint16_t), fieldLength));
    damaged.CopyFrom(NetPayload(EXTRA));
    damaged.CopyFrom(std::span(record).subspan(fieldEnd));
    return damaged.ToArray();
}

/// A link that goes with its replies unread sends the peer a reset, after which every write to it fails. Waits that
/// long for the server to close them all, which it does only once it has read all that they sent.
void ResetAll(LinkCrowd& crowd, const std::vector<int32_t>& links, double failingSeconds) {
    const linger abort{.l_onoff = 1, .l_linger = 0};
    for (const int32_t link : links) {
        setsockopt(crowd[link].Descriptor, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        crowd.Close(link);
    }
    crowd.PumpFor(failingSeconds);
}

/// What the log has grown by since it held `before` bytes, for each of the links that caused it, and its last line.
void TellLog(std::string_view what, const BenchServer& server, int64_t before, size_t links) {
    const int64_t bytes = server.LogBytes() - before;
    Line(what, fmt::format("{} bytes, {:.1f} a link", bytes, static_cast<double>(bytes) / static_cast<double>(links)));
    Line("its last line", server.LastLogLine());
}

} // namespace

void MeasureLogFlood() {
    const BenchServer server({});
    const Figure figure("20,000 damaged Login frames from one link before any login", server);
    constexpr int32_t FRAMES = 20'000;
    constexpr int32_t FRAMES_PER_BATCH = 1000;
    LinkCrowd crowd;
    const int32_t link = OpenLinks(crowd, server.Port(), 1).front();
    const NetPayload damaged = WithLongerFirstField(NoSuchToken());
    const int64_t logBefore = server.LogBytes();
    const double since = Now();
    std::vector<Ask> asks;
    for (int32_t batch = 0; batch < FRAMES / FRAMES_PER_BATCH; ++batch) {
        for (int32_t frame = 0; frame < FRAMES_PER_BATCH; ++frame) {
            asks.push_back(Request(crowd, link, LoginCommand(), damaged));
        }
        AwaitAll(crowd, asks, ANSWER_SECONDS);
    }
    const double seconds = Now() - since;
    crowd.PumpFor(LOG_FLUSH_SECONDS);
    const int64_t bytes = server.LogBytes() - logBefore;
    Line("the answers", Tally(crowd, asks));
    Line("log written",
         fmt::format("{} bytes, {:.1f} a frame, {:.2f} MB a second over {:.1f} s", bytes,
                     static_cast<double>(bytes) / FRAMES, static_cast<double>(bytes) / MEGABYTE / seconds, seconds));
    Line("its last line", server.LastLogLine());
}

void MeasureLogResets() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const int32_t count = Scaled(50, 10);
    constexpr int32_t REQUESTS = 3000;
    constexpr double FAILING_SECONDS = 15;
    const Figure figure(fmt::format("{} logged-in links that each sent {} requests and reset", count, REQUESTS),
                        server);
    LinkCrowd crowd;
    const std::vector<int32_t> links = LoggedInLinks(crowd, server, count);
    // The login had the sequence number 0.
    NetPayload batch;
    for (int32_t seq = 1; seq <= REQUESTS; ++seq) {
        const NetPayload frame = LinkCrowd::Frame(true, seq, UNKNOWN_COMMAND, {});
        batch.insert(batch.end(), frame.begin(), frame.end());
    }
    const auto requests = std::make_shared<const NetPayload>(std::move(batch));
    const int64_t logBefore = server.LogBytes();
    for (const int32_t link : links) {
        crowd.StopReading(link);
        crowd.SendBytes(link, requests);
    }
    crowd.PumpUntil([&] { return std::ranges::all_of(links, [&](int32_t link) { return crowd.IsFlushed(link); }); },
                    ANSWER_SECONDS);
    ResetAll(crowd, links, FAILING_SECONDS);
    Line(fmt::format("links logged in, of {}", count), fmt::format("{}", links.size()));
    TellLog("log written from the first request on", server, logBefore, links.size());
}

/// Rooms go on pushing frames to seats that have gone, until the server learns that they have.
void MeasureLogOfSeatsGone() {
    const BenchServer server({});
    const int32_t rooms = Scaled(200, 40);
    constexpr int32_t COMMANDS_PER_BURST = 16;
    constexpr double FLOOD_SECONDS = 5;
    constexpr double FAILING_SECONDS = 30;
    const Figure figure(fmt::format("{} one-seat rooms whose seats send commands unread and reset", rooms), server);
    LinkCrowd crowd;
    std::vector<Seat> seats(rooms);
    ListenAsSeats(crowd, seats);
    const std::vector<int32_t> started = SeatInRooms(crowd, server, seats, rooms, 1);
    const auto commands = CommandsOfSeatZero(COMMANDS_PER_BURST);
    for (const int32_t link : started) {
        crowd.StopReading(link);
    }
    crowd.PumpUntil(
        [&] {
            for (const int32_t link : started) {
                if (crowd.IsFlushed(link)) {
                    crowd.SendBytes(link, commands);
                }
            }
            return false;
        },
        FLOOD_SECONDS);
    const int64_t logBefore = server.LogBytes();
    ResetAll(crowd, started, FAILING_SECONDS);
    TellLog(fmt::format("log written in the {:.0f} s after the reset", FAILING_SECONDS), server, logBefore,
            started.size());
}

/// Short links from one host, each with a few damaged requests: no link says much, but all of them together might.
void MeasureLogOfOneAddress() {
    const BenchServer server({});
    const int32_t count = Scaled(3000, 600);
    constexpr int32_t DAMAGED_PER_LINK = 11;
    // Well under the links that one address may hold at once, since the server learns of a close a little later.
    constexpr int32_t AT_ONCE = 16;
    constexpr int32_t HOST = 0;
    const Figure figure(fmt::format("{} short links from one address, {} at once, each with {} damaged Logins", count,
                                    AT_ONCE, DAMAGED_PER_LINK),
                        server);
    LinkCrowd crowd;
    const NetPayload damaged = WithLongerFirstField(NoSuchToken());
    const int64_t logBefore = server.LogBytes();
    const double since = Now();
    std::vector<Ask> all;
    for (int32_t opened = 0; opened < count; opened += AT_ONCE) {
        std::vector<int32_t> wave;
        for (int32_t link = opened; link < std::min(count, opened + AT_ONCE); ++link) {
            wave.push_back(crowd.Open(server.Port(), HOST));
        }
        // A stranger has one request answered at a time, and the server drops what it sends meanwhile.
        for (int32_t request = 0; request < DAMAGED_PER_LINK; ++request) {
            std::vector<Ask> asks;
            for (const int32_t link : wave) {
                asks.push_back(Request(crowd, link, LoginCommand(), damaged));
            }
            AwaitAll(crowd, asks, ANSWER_SECONDS);
            all.insert(all.end(), asks.begin(), asks.end());
        }
        for (const int32_t link : wave) {
            crowd.Close(link);
        }
    }
    const double seconds = Now() - since;
    crowd.PumpFor(LOG_FLUSH_SECONDS);
    Line("the answers", Tally(crowd, all));
    TellLog(fmt::format("log written over {:.1f} s", seconds), server, logBefore, count);
}

} // namespace Bench
