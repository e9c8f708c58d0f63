// Links that leave their replies unread, or send requests faster than the server handles them.

#include <algorithm>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"

namespace Bench {

void MeasureUnreadReplies() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const Figure figure("a logged-in link that sends requests and never reads the replies", server);
    const double seconds = IsQuick() ? 8 : 20;
    constexpr int32_t REQUESTS_PER_BATCH = 1000;
    constexpr double MOST_GROWTH_MEGABYTES = 1000;
    LinkCrowd crowd;
    const std::vector<int32_t> links = LoggedInLinks(crowd, server, 1);
    if (links.empty()) {
        Line("the link's login", "refused");
        return;
    }
    const int32_t link = links.front();
    crowd.StopReading(link);
    int32_t seq = 1;
    double mostResident = 0;
    const double since = Now();
    crowd.PumpUntil(
        [&] {
            if (crowd.IsFlushed(link)) {
                NetPayload batch;
                for (int32_t request = 0; request < REQUESTS_PER_BATCH; ++request) {
                    const NetPayload frame = LinkCrowd::Frame(true, seq++, UNKNOWN_COMMAND, {});
                    batch.insert(batch.end(), frame.begin(), frame.end());
                }
                crowd.SendBytes(link, std::make_shared<const NetPayload>(std::move(batch)));
            }
            mostResident = std::max(mostResident, server.ReadMemory().Resident);
            return crowd[link].IsClosed || mostResident - figure.Before().Resident > MOST_GROWTH_MEGABYTES;
        },
        seconds);
    Line("requests sent, each answered with a refusal of some 50 bytes", fmt::format("{}", seq - 1));
    Line("the most server memory held for the link", fmt::format("{:.0f} MB", mostResident - figure.Before().Resident));
    Line("the link", crowd[link].IsClosed
                         ? fmt::format("closed by the server after {:.1f} s", crowd[link].CloseTime - since)
                         : fmt::format("still open after {:.0f} s", Now() - since));
}

/// Logged-in links, each from an address of its own, that send requests of many sizes faster than the server handles
/// them, until it closes them or the flood ends: what the server holds meanwhile, and keeps once they have gone.
void MeasureFloodMemory() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const Figure figure("logged-in links from many addresses that send requests faster than they are handled", server);
    const int32_t count = Scaled(512, 128);
    const double floodSeconds = IsQuick() ? 10 : 30;
    const double afterSeconds = IsQuick() ? 10 : 30;
    constexpr double SAMPLE_SECONDS = 0.25;
    // Sizes from a bare command to a long report, so that blocks of every size are asked for.
    constexpr std::array BODY_SIZES{24, 200, 900, 2500, 7000};
    constexpr int32_t ROUNDS_PER_BATCH = 20;

    LinkCrowd crowd;
    const std::vector<int32_t> links = LoggedInLinks(crowd, server, count);
    Line("links logged in", fmt::format("{} of {}, each from an address of its own", links.size(), count));
    std::vector<int32_t> seqs(crowd.Size(), 1);
    const auto batchOf = [&](int32_t link) {
        NetPayload batch;
        for (int32_t round = 0; round < ROUNDS_PER_BATCH; ++round) {
            for (const int32_t size : BODY_SIZES) {
                const NetPayload frame = LinkCrowd::Frame(true, seqs[link]++, UNKNOWN_COMMAND, NetPayload(size));
                batch.insert(batch.end(), frame.begin(), frame.end());
            }
        }
        return std::make_shared<const NetPayload>(std::move(batch));
    };

    const int64_t logBefore = server.LogBytes();
    const double since = Now();
    double nextSample = since;
    double mostDuring = 0;
    crowd.PumpUntil(
        [&] {
            for (const int32_t link : links) {
                if (!crowd[link].IsClosed && crowd.IsFlushed(link)) {
                    crowd.SendBytes(link, batchOf(link));
                }
            }
            const double now = Now();
            if (now >= nextSample) {
                mostDuring = std::max(mostDuring, server.ReadMemory().Resident);
                nextSample += SAMPLE_SECONDS;
            }
            return CountClosed(crowd, links) == links.size() || now - since >= floodSeconds;
        },
        floodSeconds + 1);
    int64_t requests = 0;
    for (const int32_t link : links) {
        requests += seqs[link] - 1;
    }
    Line("requests sent", fmt::format("{} in {:.0f} s", requests, Now() - since));
    Line("server memory during the flood: most sampled, peak",
         fmt::format("{:.0f} MB, {:.0f} MB (before: {:.0f} MB)", mostDuring, server.ReadMemory().Peak,
                     figure.Before().Resident));
    Line("links closed by the server meanwhile", fmt::format("{} of {}", CountClosed(crowd, links), links.size()));
    TellLogSince(server, logBefore);

    for (const int32_t link : links) {
        crowd.Close(link);
    }
    crowd.PumpFor(afterSeconds);
    const double resident = server.ReadMemory().Resident;
    Line(fmt::format("server memory {:.0f} s after the links have gone", afterSeconds),
         fmt::format("{:.0f} MB, {:+.0f} MB from before", resident, resident - figure.Before().Resident));
}

} // namespace Bench
