// Newcomers at a limit of descriptors that silent links have taken, or keep taking again.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"
#include "protocol/messages/BattleServerProto.h"
#include "protocol/messages/CommandId.h"

namespace Bench {

using ECmd = Game::BattleServerProto::ECmd;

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

namespace {

constexpr double HEAD_START_SECONDS = 3;
constexpr double CLIENT_TIME_OUT = 5;

/// The load of silent game links that come back at once, from the same addresses, at a limit that they keep taken.
constexpr int32_t RETURNING_DESCRIPTORS = 160;
constexpr int32_t RETURNING_HOSTS = 10;
constexpr int32_t RETURNING_LINKS_PER_HOST = 30;

std::string ReturningLoad() {
    return fmt::format(
        "at a limit of {} descriptors, while {} addresses keep {} silent game links each open and "
        "reopen each one that is closed",
        RETURNING_DESCRIPTORS, RETURNING_HOSTS, RETURNING_LINKS_PER_HOST);
}

/// Silent links that come back at once when closed, given a head start so that the server is at its limit before
/// anyone honest comes.
ReturningLinks HeadStart(LinkCrowd& crowd, const BenchServer& server, int32_t hosts, int32_t linksPerHost) {
    ReturningLinks returning(crowd, server.Port(), hosts, linksPerHost);
    crowd.PumpUntil([&] { return returning.Keep(), false; }, HEAD_START_SECONDS);
    return returning;
}

/// Newcomers on the battle port, each from an address of its own, who make a room for two and join it: how many had
/// joined within the client's time-out, from their connect.
std::string BattleNewcomers(LinkCrowd& crowd, const BenchServer& server, int32_t count,
                            const std::function<void()>& meanwhile) {
    constexpr uint8_t PLAYERS = 2;
    constexpr double PATIENCE_SECONDS = 10;
    std::vector<Ask> creations;
    for (int32_t newcomer = 0; newcomer < count; ++newcomer) {
        creations.push_back(
            Request(crowd, crowd.Open(server.BattlePort()), Game::CommandId(ECmd::Create), {&PLAYERS, 1}));
    }
    std::vector<Ask> joins;
    crowd.PumpUntil(
        [&] {
            meanwhile();
            for (Ask& creation : creations) {
                const bool isJoining =
                    std::ranges::any_of(joins, [&](const Ask& join) { return join.Link == creation.Link; });
                if (!isJoining && IsSettled(crowd, creation) && creation.IsSuccess()) {
                    joins.push_back(Request(crowd, creation.Link, Game::CommandId(ECmd::Join),
                                            JoinOf(std::stoll(creation.Result().Message))));
                    joins.back().SentAt = creation.SentAt;
                }
            }
            return std::ranges::all_of(creations, [&](Ask& creation) { return IsSettled(crowd, creation); }) &&
                   std::ranges::all_of(joins, [&](Ask& join) { return IsSettled(crowd, join); }) &&
                   std::cmp_equal(joins.size(), std::ranges::count_if(creations, &Ask::IsSuccess));
        },
        PATIENCE_SECONDS);
    const auto inTime = std::ranges::count_if(
        joins, [&](const Ask& join) { return join.IsSuccess() && join.Seconds() <= CLIENT_TIME_OUT; });
    return fmt::format("{} of {} joined within {:.0f} s; rooms made: {}; joins: {}", inTime, count, CLIENT_TIME_OUT,
                       Tally(crowd, creations), joins.empty() ? "none" : Tally(crowd, joins));
}

} // namespace

/// Every silent link that the server closes comes back at once, from the same address, while newcomers log in one
/// after another.
void MeasureReturningLinks() {
    constexpr int32_t NEWCOMERS = 3;
    const BenchServer server({.Descriptors = RETURNING_DESCRIPTORS});
    const Figure figure(fmt::format("{} newcomers {}", NEWCOMERS, ReturningLoad()), server);
    LinkCrowd crowd;
    ReturningLinks returning = HeadStart(crowd, server, RETURNING_HOSTS, RETURNING_LINKS_PER_HOST);
    const int64_t logBefore = server.LogBytes();

    int32_t inTime = 0;
    for (int32_t newcomer = 0; newcomer < NEWCOMERS; ++newcomer) {
        const int32_t link = crowd.Open(server.Port(), RETURNING_HOSTS + newcomer);
        std::vector asks{LogIn(crowd, link, fmt::format("newcomer {}", newcomer), "a password")};
        crowd.PumpUntil([&] { return returning.Keep(), IsSettled(crowd, asks.front()); }, ANSWER_SECONDS);
        inTime += asks.front().IsSuccess() && asks.front().Seconds() <= CLIENT_TIME_OUT ? 1 : 0;
        Line(fmt::format("newcomer {}: its registration, from its connect", newcomer + 1),
             Outcome(crowd, asks.front()));
    }
    Line(fmt::format("registered within the client's time-out of {:.0f} s", CLIENT_TIME_OUT),
         fmt::format("{} of {}", inTime, NEWCOMERS));
    returning.Tell();
    TellLogSince(server, logBefore);
}

/// One silent link from each of many addresses, each back at once when closed, against newcomers who register.
void MeasureSpreadSilentLinks(int32_t descriptors, int32_t addresses) {
    const BenchServer server({.Descriptors = descriptors});
    const int32_t newcomers = Scaled(10, 5);
    const Figure figure(fmt::format("{} newcomers at a limit of {} descriptors, while {} addresses x 1 silent link "
                                    "reopen each one that is closed",
                                    newcomers, descriptors, addresses),
                        server);
    LinkCrowd crowd;
    ReturningLinks returning = HeadStart(crowd, server, addresses, 1);
    const auto keep = [&] { returning.Keep(); };
    const int64_t logBefore = server.LogBytes();
    Line("registrations, each from an address of its own",
         Newcomers(crowd, server.Port(), RegistrationsOf(newcomers, "newcomer "), CLIENT_TIME_OUT, keep));
    returning.Tell();
    TellLogSince(server, logBefore);
}

/// Seats that join rooms made with `Create` and then send nothing, 32 from each address, against newcomers on both
/// ports.
void MeasureSilentSeats() {
    constexpr int32_t DESCRIPTORS = 1024;
    constexpr int32_t ROOMS_PER_HOST = 4;
    constexpr uint8_t SEATS_PER_ROOM = 8;
    const int32_t hosts = Scaled(31, 8);
    const int32_t rooms = hosts * ROOMS_PER_HOST;
    const int32_t newcomers = Scaled(10, 5);
    constexpr int32_t BATTLE_NEWCOMERS = 3;
    const BenchServer server({.Descriptors = DESCRIPTORS});
    const Figure figure(fmt::format("newcomers at a limit of {} descriptors, after {} addresses x {} rooms x {} seats "
                                    "that joined and send nothing",
                                    DESCRIPTORS, hosts, ROOMS_PER_HOST, SEATS_PER_ROOM),
                        server);
    LinkCrowd crowd;
    std::vector<Seat> seats(static_cast<size_t>(rooms) * SEATS_PER_ROOM);
    ListenAsSeats(crowd, seats);
    const std::vector<int32_t> seated =
        SeatInRooms(crowd, server, seats, rooms, SEATS_PER_ROOM, ROOMS_PER_HOST * SEATS_PER_ROOM);
    const auto keep = [] {};
    crowd.PumpFor(HEAD_START_SECONDS);
    const int64_t logBefore = server.LogBytes();
    Line("game port: registrations, each from an address of its own",
         Newcomers(crowd, server.Port(), RegistrationsOf(newcomers, "newcomer "), CLIENT_TIME_OUT, keep));
    Line("battle port: Create and Join, each from an address of its own",
         BattleNewcomers(crowd, server, BATTLE_NEWCOMERS, keep));
    Line("silent seats closed by the server meanwhile",
         fmt::format("{} of {}", CountClosed(crowd, seated), seated.size()));
    TellLogSince(server, logBefore);
}

/// Honest pairs who log in, are matched and play at a limit of descriptors that silent links keep taking again.
void MeasureDuelsAtLimit() {
    constexpr int32_t PAIRS = 3;
    constexpr double PATIENCE_SECONDS = 20;
    const double playSeconds = IsQuick() ? 3 : 10;
    const BenchServer server({.Descriptors = RETURNING_DESCRIPTORS, .IsSdkLoginAllowed = true});
    const Figure figure(fmt::format("{} matched duels {}", PAIRS, ReturningLoad()), server);
    LinkCrowd crowd;
    ReturningLinks returning = HeadStart(crowd, server, RETURNING_HOSTS, RETURNING_LINKS_PER_HOST);
    const int64_t logBefore = server.LogBytes();
    std::vector<Seat> seats;
    ListenAsSeats(crowd, seats);
    HonestDuels duels(crowd, server, seats, PAIRS);
    const auto seatPushes = crowd.OnPush;
    crowd.OnPush = [&](int32_t link, int32_t cmd, std::span<const uint8_t> payload) {
        if (!duels.Hear(link, cmd, payload)) {
            seatPushes(link, cmd, payload);
        }
    };
    crowd.PumpUntil([&] { return returning.Keep(), duels.Play(server), duels.HaveAllStarted(); }, PATIENCE_SECONDS);
    crowd.PumpUntil([&] { return returning.Keep(), duels.Play(server), false; }, playSeconds);
    Line(fmt::format("the duels, played for {:.0f} s once started", playSeconds), duels.Outcome());
    crowd.OnPush = nullptr;
    returning.Tell();
    TellLogSince(server, logBefore);
}

} // namespace Bench
