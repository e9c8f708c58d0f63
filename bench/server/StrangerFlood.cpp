// Links that send requests as fast as their sockets take them, from many addresses, against honest logins of every
// kind and a duel that is matched meanwhile.

#include <algorithm>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"

namespace Bench {

namespace {

constexpr double AIM_SECONDS = 3;

/// Honest logins of each kind, one kind after the other, and then a duel, while the flood goes on.
void MeetFlood(LinkCrowd& crowd, const BenchServer& server, RequestFlood& flood, const std::vector<Account>& accounts) {
    constexpr double HEAD_START_SECONDS = 3;
    constexpr double DUEL_PATIENCE_SECONDS = 20;
    const int32_t newcomers = Scaled(10, 5);
    const auto keep = [&] { flood.Keep(); };
    const double since = Now();
    crowd.PumpUntil([&] { return keep(), false; }, HEAD_START_SECONDS);

    const std::vector tokens(accounts.begin(), accounts.begin() + std::min<size_t>(newcomers, accounts.size()));
    const std::vector passwords(accounts.begin() + static_cast<ptrdiff_t>(tokens.size()), accounts.end());
    Line("token logins, each from an address of its own",
         Newcomers(crowd, server.Port(), TokenLoginsOf(tokens), AIM_SECONDS, keep));
    Line("registrations, each from an address of its own",
         Newcomers(crowd, server.Port(), RegistrationsOf(newcomers, "newcomer "), AIM_SECONDS, keep));
    Line("password logins, each from an address of its own",
         Newcomers(crowd, server.Port(), PasswordLoginsOf(passwords), AIM_SECONDS, keep));

    std::vector<Seat> seats;
    ListenAsSeats(crowd, seats);
    HonestDuels duel(crowd, server, seats);
    const auto seatPushes = crowd.OnPush;
    crowd.OnPush = [&](int32_t link, int32_t cmd, std::span<const uint8_t> payload) {
        if (!duel.Hear(link, cmd, payload)) {
            seatPushes(link, cmd, payload);
        }
    };
    // A few seconds of play once started, so that the frames and commands show whether it plays too.
    constexpr double PLAY_SECONDS = 3;
    crowd.PumpUntil([&] { return keep(), duel.Play(server), duel.HaveAllStarted(); }, DUEL_PATIENCE_SECONDS);
    crowd.PumpUntil([&] { return keep(), duel.Play(server), false; }, duel.HaveAllStarted() ? PLAY_SECONDS : 0);
    Line("a matched duel, two players who log in and ask for a match", duel.Outcome());
    crowd.OnPush = nullptr;
    Line("the flood meanwhile", flood.Summary(Now() - since));
    flood.CloseAll();
}

/// Two accounts for each newcomer: one for its token, one for its password.
std::vector<Account> AccountsForNewcomers(LinkCrowd& crowd, const BenchServer& server) {
    return MakeAccounts(crowd, server.Port(), 2 * Scaled(10, 5), "known ");
}

} // namespace

/// Links that never log in, 32 from each of 32 addresses, each opened again as soon as the server closes it.
void MeasureStrangerFlood() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const int32_t addresses = Scaled(32, 8);
    constexpr int32_t LINKS_PER_ADDRESS = 32;
    const Figure figure(fmt::format("honest logins while {} addresses x {} links that never log in send requests of "
                                    "24 B to 4 KB without pause",
                                    addresses, LINKS_PER_ADDRESS),
                        server);
    LinkCrowd crowd;
    const std::vector<Account> accounts = AccountsForNewcomers(crowd, server);
    RequestFlood flood(crowd, server.Port(), {.BodySizes = {24, 200, 900, 2500, 4000}});
    flood.Open(addresses * LINKS_PER_ADDRESS, LINKS_PER_ADDRESS);
    MeetFlood(crowd, server, flood, accounts);
}

/// Logged-in links, each from an address of its own, each logging in again as soon as the server closes it.
void MeasureLoggedInFlood() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const int32_t count = Scaled(1024, 256);
    const Figure figure(
        fmt::format("honest logins while {} logged-in links from as many addresses send requests without pause", count),
        server);
    LinkCrowd crowd;
    const std::vector<Account> accounts = AccountsForNewcomers(crowd, server);
    RequestFlood flood(crowd, server.Port(), {.BodySizes = {24, 200, 900, 2500, 4000}, .IsLoggedIn = true});
    const std::vector<int32_t> links = LoggedInLinks(crowd, server, count);
    Line("flooding links logged in", fmt::format("{} of {}", links.size(), count));
    for (const int32_t link : links) {
        flood.Add(link, link);
    }
    MeetFlood(crowd, server, flood, accounts);
}

} // namespace Bench
