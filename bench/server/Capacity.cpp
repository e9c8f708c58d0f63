// What the server holds for honest players at once: logged-in links, and duels relayed.

#include <algorithm>
#include <random>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"
#include "protocol/messages/BattleServerProto.h"
#include "protocol/messages/CommandId.h"

namespace Bench {

using ECmd = Game::BattleServerProto::ECmd;

void MeasureLinksHeld() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const Figure figure("logged-in links held at once", server);
    const int32_t count = Scaled(2000, 300);
    LinkCrowd crowd;
    const size_t loggedIn = LoggedInLinks(crowd, server, count).size();
    constexpr double SETTLING_SECONDS = 2;
    crowd.PumpFor(SETTLING_SECONDS);
    const double resident = server.ReadMemory().Resident;
    Line(fmt::format("links logged in, of {}", count),
         fmt::format("{}, {} still open after {:.0f} s", loggedIn, crowd.CountOpen(), SETTLING_SECONDS));
    Line("server memory for each",
         fmt::format("{:.1f} kB", KilobytesEach(figure.Before().Resident, resident, loggedIn)));
}

/// Two seats a room; each sends a command now and then, and gets every command of its room once, and no other.
void MeasureDuels() {
    const BenchServer server({});
    const Figure figure("duels relayed at once", server);
    // More than the rooms that may be made without a login at once: what the cap refuses is part of the figure.
    const int32_t duels = Scaled(1500, 200);
    const double seconds = IsQuick() ? 3 : 10;
    constexpr double COMMAND_INTERVAL = 0.5;
    constexpr int32_t PRODUCTS_PER_ROOM = 1000;
    constexpr double LAST_FRAME_SECONDS = 1;

    LinkCrowd crowd;
    std::vector<Seat> seats(static_cast<size_t>(duels) * 2);
    ListenAsSeats(crowd, seats);
    const std::vector<int32_t> started = SeatInRooms(crowd, server, seats, duels, 2);

    std::mt19937 random(1);
    std::vector<double> nextCommand(seats.size());
    for (const int32_t link : started) {
        nextCommand[link] = Now() + std::uniform_real_distribution<double>(0, COMMAND_INTERVAL)(random);
    }
    std::vector<std::vector<std::pair<int32_t, int32_t>>> sent(duels);
    const double end = Now() + seconds;
    crowd.PumpUntil(
        [&] {
            const double now = Now();
            for (const int32_t link : started) {
                if (now >= nextCommand[link] && now < end) {
                    const int32_t room = link / 2;
                    const std::pair command{link % 2,
                                            room * PRODUCTS_PER_ROOM + static_cast<int32_t>(sent[room].size())};
                    crowd.Send(link, Game::CommandId(ECmd::Command), BuyCommand(command.first, command.second));
                    sent[room].push_back(command);
                    nextCommand[link] += COMMAND_INTERVAL;
                }
            }
            return now >= end;
        },
        seconds + 1);
    const double resident = server.ReadMemory().Resident;
    crowd.PumpFor(LAST_FRAME_SECONDS);

    int64_t commands = 0;
    int64_t lost = 0;
    int64_t doubled = 0;
    int64_t misrouted = 0;
    int64_t frames = 0;
    for (const int32_t link : started) {
        const auto& expected = sent[link / 2];
        std::vector received = seats[link].Commands;
        std::ranges::sort(received);
        commands += static_cast<int64_t>(expected.size());
        frames += seats[link].Frames;
        for (const auto& command : expected) {
            lost += std::ranges::binary_search(received, command) ? 0 : 1;
        }
        for (size_t index = 0; index < received.size(); ++index) {
            doubled += index > 0 && received[index] == received[index - 1] ? 1 : 0;
            misrouted += received[index].second / PRODUCTS_PER_ROOM != link / 2 ? 1 : 0;
        }
    }
    Line(fmt::format("commands relayed, a seat sending one each {} s", COMMAND_INTERVAL),
         fmt::format("{} deliveries over {:.0f} s: {} lost, {} doubled, {} misrouted", commands, seconds, lost, doubled,
                     misrouted));
    Line("frames announced to a seat a second",
         fmt::format("{:.1f}", static_cast<double>(frames) / static_cast<double>(std::max<size_t>(started.size(), 1)) /
                                   (seconds + LAST_FRAME_SECONDS)));
    Line("seated links still open",
         fmt::format("{} of {}", started.size() - CountClosed(crowd, started), started.size()));
    Line("server memory for each duel",
         fmt::format("{:.1f} kB", KilobytesEach(figure.Before().Resident, resident, started.size() / 2)));
}

} // namespace Bench
