// Newcomers at a limit of descriptors that silent links have taken, or keep taking again.

#include <algorithm>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"

namespace Bench {

void MeasureSilentLinks() {
    constexpr int32_t DESCRIPTORS = 256;
    const BenchServer server({.Descriptors = DESCRIPTORS});
    const Figure figure(fmt::format("a newcomer after {0} silent links, at a limit of {0} descriptors", DESCRIPTORS),
                        server);
    LinkCrowd crowd;
    const std::vector<int32_t> silent = OpenLinks(crowd, server.Port(), DESCRIPTORS);
    const int64_t logBefore = server.LogBytes();
    const double since = Now();
    const int32_t newcomer = crowd.Open(server.Port());
    std::vector asks{Request(crowd, newcomer, LoginCommand(), NoSuchToken())};
    AwaitAll(crowd, asks, ANSWER_SECONDS);
    Line("silent links connected",
         fmt::format("{} of {}", std::ranges::count_if(silent, [&](int32_t link) { return crowd[link].IsConnected; }),
                     DESCRIPTORS));
    Line("the newcomer's answer", fmt::format("{}{}", Outcome(crowd, asks.front()),
                                              crowd[newcomer].IsConnected ? "" : " (its link never connected)"));
    double firstClose = 0;
    int32_t closed = 0;
    for (const int32_t link : silent) {
        if (crowd[link].IsClosed && crowd[link].CloseTime > 0) {
            firstClose =
                closed++ == 0 ? crowd[link].CloseTime - since : std::min(firstClose, crowd[link].CloseTime - since);
        }
    }
    Line("silent links closed by the server meanwhile",
         closed > 0 ? fmt::format("{}, the first {:.1f} s after the newcomer came", closed, firstClose) : "none");
    TellLogSince(server, logBefore);
}

/// Every silent link that the server closes comes back at once, from the same address, while newcomers log in one
/// after another.
void MeasureReturningLinks() {
    constexpr int32_t DESCRIPTORS = 160;
    constexpr int32_t HOSTS = 10;
    constexpr int32_t LINKS_PER_HOST = 30;
    constexpr int32_t NEWCOMERS = 3;
    constexpr double HEAD_START_SECONDS = 3;
    constexpr double CLIENT_TIME_OUT = 5;
    const BenchServer server({.Descriptors = DESCRIPTORS});
    const Figure figure(
        fmt::format("{} newcomers at a limit of {} descriptors, while {} addresses keep {} silent links "
                    "each open and reopen each one that is closed",
                    NEWCOMERS, DESCRIPTORS, HOSTS, LINKS_PER_HOST),
        server);
    LinkCrowd crowd;
    std::vector<int32_t> returning;
    for (int32_t host = 0; host < HOSTS; ++host) {
        for (int32_t link = 0; link < LINKS_PER_HOST; ++link) {
            returning.push_back(crowd.Open(server.Port(), host));
        }
    }
    int32_t reopened = 0;
    const auto reopen = [&] {
        for (size_t slot = 0; slot < returning.size(); ++slot) {
            if (crowd[returning[slot]].IsClosed) {
                returning[slot] = crowd.Open(server.Port(), static_cast<int32_t>(slot) / LINKS_PER_HOST);
                ++reopened;
            }
        }
    };
    const double since = Now();
    crowd.PumpUntil([&] { return reopen(), false; }, HEAD_START_SECONDS);
    const int64_t logBefore = server.LogBytes();

    int32_t inTime = 0;
    for (int32_t newcomer = 0; newcomer < NEWCOMERS; ++newcomer) {
        const int32_t link = crowd.Open(server.Port(), HOSTS + newcomer);
        std::vector asks{LogIn(crowd, link, fmt::format("newcomer {}", newcomer), "a password")};
        crowd.PumpUntil([&] { return reopen(), IsSettled(crowd, asks.front()); }, ANSWER_SECONDS);
        inTime += asks.front().IsSuccess() && asks.front().Seconds() <= CLIENT_TIME_OUT ? 1 : 0;
        Line(fmt::format("newcomer {}: its registration, from its connect", newcomer + 1),
             Outcome(crowd, asks.front()));
    }
    Line(fmt::format("registered within the client's time-out of {:.0f} s", CLIENT_TIME_OUT),
         fmt::format("{} of {}", inTime, NEWCOMERS));
    Line("silent links reopened a minute",
         fmt::format("{:.0f}; {} connected at the end", reopened * 60 / (Now() - since),
                     std::ranges::count_if(
                         returning, [&](int32_t link) { return crowd[link].IsConnected && !crowd[link].IsClosed; })));
    TellLogSince(server, logBefore);
}

} // namespace Bench
