// The real server under many links at once: what it holds for honest clients, and what careless or hostile ones cost
// everybody else. Each figure gets a server of its own, on the loopback network, with the default hashing cost.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string_view>

#include <fmt/core.h>
#include <sys/resource.h>

#include "battle/BattleTypes.h"
#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"
#include "protocol/ProtocolTypes.h"

namespace Bench {

namespace {

struct Measurement {
    std::string_view Name;
    std::function<void()> Run;
};

const std::array MEASUREMENTS{
    Measurement{"logins", &MeasureLogins},
    Measurement{"links", &MeasureLinksHeld},
    Measurement{"duels", &MeasureDuels},
    Measurement{"closed-logins",
                [] {
                    for (const int32_t closing : IsQuick() ? std::vector{300} : std::vector{300, 500}) {
                        MeasureClosedLogins(closing);
                    }
                }},
    Measurement{"guessing", &MeasureGuessing},
    Measurement{"newcomers", &MeasureNewcomers},
    Measurement{"flood-two", [] { MeasureAddressFlood(2, 32); }},
    Measurement{"flood-fifty", [] { MeasureAddressFlood(50, 3); }},
    Measurement{"descriptors", &MeasureSilentLinks},
    Measurement{"large-frames", &MeasureLargeFrames},
    Measurement{"logged-in-frames", &MeasureLoggedInFrames},
    Measurement{"returning-links", &MeasureReturningLinks},
    Measurement{"unread", &MeasureUnreadReplies},
    Measurement{"flood-memory", &MeasureFloodMemory},
    Measurement{"rooms", &MeasureRoomGrowth},
    Measurement{"greedy-rooms", &MeasureGreedyRooms},
    Measurement{"log", &MeasureLogFlood},
    Measurement{"log-resets",
                [] {
                    MeasureLogResets();
                    MeasureLogOfSeatsGone();
                }},
    Measurement{"log-one-address", &MeasureLogOfOneAddress},
    Measurement{"strangers", &MeasureStrangerFlood},
    Measurement{"logged-in-flood", &MeasureLoggedInFlood},
    Measurement{"queue-spread",
                [] {
                    for (const int32_t addresses : IsQuick() ? std::vector{40} : std::vector{40, 100, 500}) {
                        MeasureQueueSpread(addresses);
                    }
                }},
    Measurement{"household", &MeasureHousehold},
    Measurement{"descriptors-spread",
                [] {
                    MeasureSpreadSilentLinks(160, 300);
                    MeasureSpreadSilentLinks(512, 600);
                }},
    Measurement{"silent-seats", &MeasureSilentSeats},
    Measurement{"duels-at-limit", &MeasureDuelsAtLimit},
    Measurement{"stalled-frames", &MeasureStalledFrames},
    Measurement{"stalled-gone", &MeasureStalledGone},
    Measurement{"unread-sockets", &MeasureUnreadSockets},
    Measurement{"strangers-holding", &MeasureStrangersHolding},
};

/// Room for thousands of links on this side; the server gets as many.
void RaiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

} // namespace Bench

/// With names, only those figures run; `--quick` takes smaller counts and shorter times.
int main(int argc, char** argv) {
    std::vector<std::string_view> chosen;
    for (const std::string_view argument : std::span(argv + 1, argc - 1)) {
        if (argument == "--quick") {
            Bench::SetQuick(true);
        } else if (!argument.starts_with("--benchmark")) {
            chosen.push_back(argument);
        }
    }
    for (const std::string_view name : chosen) {
        if (std::ranges::find(Bench::MEASUREMENTS, name, &Bench::Measurement::Name) == Bench::MEASUREMENTS.end()) {
            fmt::print(stderr, "server_bench: no figure is called {}\n", name);
            return EXIT_FAILURE;
        }
    }
    Bench::RaiseDescriptorLimit();
    Battle::RegisterBattleTypes();
    Game::RegisterProtocolTypes();
    const double start = Bench::Now();
    for (const Bench::Measurement& measurement : Bench::MEASUREMENTS) {
        if (chosen.empty() || std::ranges::find(chosen, measurement.Name) != chosen.end()) {
            measurement.Run();
        }
    }
    fmt::print("\nall figures in {:.0f} s\n", Bench::Now() - start);
    return EXIT_SUCCESS;
}
