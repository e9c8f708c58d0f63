// Rooms whose seats send as many commands as a room takes, and what they cost a duel that plays meanwhile.

#include "server/rooms/Room.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"
#include "protocol/messages/BattleServerProto.h"
#include "protocol/messages/CommandId.h"
#include "server/ServerSettings.h"

namespace Bench {

using ECmd = Game::BattleServerProto::ECmd;

/// Each seat alone in its room sends as many commands as a room takes in a frame, every frame.
void MeasureRoomGrowth() {
    const BenchServer server({});
    const Figure figure("100 one-seat rooms, each seat sending 16 commands a frame", server);
    constexpr int32_t ROOMS = 100;
    constexpr int32_t COMMANDS_PER_FRAME = 16;
    const double seconds = IsQuick() ? 5 : 20;
    LinkCrowd crowd;
    std::vector<Seat> seats(ROOMS);
    ListenAsSeats(crowd, seats);
    const std::vector<int32_t> started = SeatInRooms(crowd, server, seats, ROOMS, 1);

    const auto commands = CommandsOfSeatZero(COMMANDS_PER_FRAME);
    std::vector<int32_t> answered(ROOMS);
    const double before = server.ReadMemory().Resident;
    const double since = Now();
    crowd.PumpUntil(
        [&] {
            for (const int32_t link : started) {
                if (seats[link].Frames > answered[link]) {
                    answered[link] = seats[link].Frames;
                    crowd.SendBytes(link, commands);
                }
            }
            return false;
        },
        seconds);
    const double growth = (server.ReadMemory().Resident - before) / (Now() - since);
    // A room stops growing at its cap, so the figure that matters is how soon that comes, not an hour's growth.
    const double cap = static_cast<double>(Game::ServerSettings{}.MaxRoomHistoryBytes) / MEGABYTE;
    constexpr double SECONDS_PER_MINUTE = 60;
    Line(fmt::format("server growth over {:.0f} s", seconds),
         fmt::format("{:.2f} MB a second, {:.1f} kB a second for each room", growth, growth * 1e3 / ROOMS));
    Line("a room's cap on what it keeps, and when that pace reaches it",
         growth > 0 ? fmt::format("{:.1f} MB, after about {:.0f} min", cap, cap * ROOMS / growth / SECONDS_PER_MINUTE)
                    : fmt::format("{:.1f} MB", cap));
    Line("rooms that ended", fmt::format("{} of {}", CountClosed(crowd, started), started.size()));
}

namespace {

/// As many of the largest commands as a room takes from a seat in a frame, to be sent at once.
std::shared_ptr<const NetPayload> GreedyBurst() {
    const NetPayload command = LargestCommand();
    NetPayload burst;
    for (int32_t count = 0; count < Game::Room::MAX_COMMANDS_PER_SEAT_AND_FRAME; ++count) {
        const NetPayload frame = LinkCrowd::Frame(false, 0, Game::CommandId(ECmd::Command), command);
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    return std::make_shared<const NetPayload>(std::move(burst));
}

/// Sends every greedy seat a burst each frame for that long, and a few seconds in lets two honest players be matched
/// and play; answers when the server closed the first greedy seat.
std::optional<double> FloodRooms(LinkCrowd& crowd, const BenchServer& server, std::vector<Seat>& seats,
                                 const std::vector<int32_t>& greedy, double seconds, std::optional<HonestDuels>& duel,
                                 MemorySampler& memory) {
    constexpr double DUEL_AFTER_SECONDS = 5;
    const auto commands = GreedyBurst();
    const double since = Now();
    const double interval = std::chrono::duration<double>(Game::Room::FRAME_INTERVAL).count();
    double nextBurst = since;
    std::optional<double> firstClosed;
    crowd.PumpUntil(
        [&] {
            const double now = Now();
            if (now >= nextBurst) {
                // A seat whose last burst has not left yet skips a frame, so that this side does not pile them up.
                for (const int32_t link : greedy) {
                    if (!crowd[link].IsClosed && crowd.IsFlushed(link)) {
                        crowd.SendBytes(link, commands);
                    }
                }
                nextBurst += interval;
            }
            if (!duel && now - since >= DUEL_AFTER_SECONDS) {
                duel.emplace(crowd, server, seats);
            }
            if (duel) {
                duel->Play(server);
            }
            memory.Sample();
            if (!firstClosed && CountClosed(crowd, greedy) > 0) {
                firstClosed = now - since;
            }
            return now - since >= seconds;
        },
        seconds + 1);
    return firstClosed;
}

} // namespace

/// Rooms made with `Create` by a few addresses, each seat sending the largest commands as fast as a room takes them
/// and reading nothing, while two honest players are matched and play.
void MeasureGreedyRooms() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const Figure figure(
        "one-seat rooms from 8 a host, each seat sending 16 of the largest commands a frame and "
        "reading nothing, while a matched duel plays",
        server);
    constexpr int32_t ROOMS_PER_HOST = 8;
    const int32_t rooms = Scaled(128, 32) * ROOMS_PER_HOST;
    const double floodSeconds = IsQuick() ? 15 : 60;
    const double afterSeconds = IsQuick() ? 10 : 30;

    LinkCrowd crowd;
    std::vector<Seat> seats(rooms);
    ListenAsSeats(crowd, seats);
    Line("rooms asked for", fmt::format("{} from {} hosts", rooms, rooms / ROOMS_PER_HOST));
    const std::vector<int32_t> greedy = SeatInRooms(crowd, server, seats, rooms, 1, ROOMS_PER_HOST);
    for (const int32_t link : greedy) {
        crowd.StopReading(link);
    }

    std::optional<HonestDuels> duel;
    const auto seatPushes = crowd.OnPush;
    crowd.OnPush = [&](int32_t link, int32_t cmd, std::span<const uint8_t> payload) {
        if (!duel || !duel->Hear(link, cmd, payload)) {
            seatPushes(link, cmd, payload);
        }
    };
    const int64_t logBefore = server.LogBytes();
    MemorySampler memory(server);
    const std::optional<double> firstClosed = FloodRooms(crowd, server, seats, greedy, floodSeconds, duel, memory);
    const size_t closedByServer = CountClosed(crowd, greedy);
    memory.Tell(fmt::format("server memory over {:.0f} s of flood: most sampled, peak", floodSeconds), figure);
    Line("greedy seats closed by the server meanwhile",
         firstClosed ? fmt::format("{} of {}, the first after {:.1f} s", closedByServer, greedy.size(), *firstClosed)
                     : fmt::format("none of {}", greedy.size()));
    Line("the matched duel meanwhile", duel ? duel->Outcome() : "not asked for");
    TellLogSince(server, logBefore);

    for (const int32_t link : greedy) {
        crowd.Close(link);
    }
    crowd.PumpFor(afterSeconds);
    TellMemoryAfter(server, figure, afterSeconds, "the greedy seats have gone");
    // A room that has started waits for a rejoin once its players have gone.
    constexpr double ROOMS_NOTICE_SECONDS = 2;
    crowd.PumpFor(std::chrono::duration<double>(Game::Room::PATIENCE).count() + ROOMS_NOTICE_SECONDS);
    TellMemoryAfter(server, figure, afterSeconds, "their rooms have gone too");
}

} // namespace Bench
