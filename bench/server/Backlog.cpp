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
    // Sizes from a bare command to a long report, so that blocks of every size are asked for.
    const std::vector BODY_SIZES{24, 200, 900, 2500, 7000};

    LinkCrowd crowd;
    const std::vector<int32_t> links = LoggedInLinks(crowd, server, count);
    Line("links logged in", fmt::format("{} of {}, each from an address of its own", links.size(), count));
    RequestFlood flood(crowd, server.Port(), {.BodySizes = BODY_SIZES, .IsLoggedIn = true, .IsReopened = false});
    for (const int32_t link : links) {
        flood.Add(link, link);
    }

    const int64_t logBefore = server.LogBytes();
    const double since = Now();
    MemorySampler memory(server);
    crowd.PumpUntil(
        [&] {
            flood.Keep();
            memory.Sample();
            return CountClosed(crowd, links) == links.size() || Now() - since >= floodSeconds;
        },
        floodSeconds + 1);
    Line("requests sent", fmt::format("{} in {:.0f} s", flood.Requests(), Now() - since));
    memory.Tell("server memory during the flood: most sampled, peak", figure);
    Line("links closed by the server meanwhile", fmt::format("{} of {}", CountClosed(crowd, links), links.size()));
    TellLogSince(server, logBefore);

    for (const int32_t link : links) {
        crowd.Close(link);
    }
    crowd.PumpFor(afterSeconds);
    TellMemoryAfter(server, figure, afterSeconds, "the links have gone");
}

} // namespace Bench
