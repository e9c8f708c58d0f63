// What links hold at the server and in the system's sockets without sending a whole frame or reading a reply, and
// what the server gives back once they have gone.

#include <algorithm>
#include <fstream>
#include <string>

#include <fmt/core.h>
#include <unistd.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"
#include "server/SessionServer.h"

namespace Bench {

namespace {

constexpr int32_t LINKS_PER_ADDRESS = 32;
constexpr int32_t HEAD_SIZE = 1 + 1 + sizeof(int32_t);
/// The largest body that the server takes from a player.
constexpr int32_t PLAYER_BODY = 16 << 10;

/// What the system's TCP sockets hold, all of them: the pages of the TCP line of /proc/net/sockstat, in MB.
double SystemTcpMegabytes() {
    std::ifstream sockstat("/proc/net/sockstat");
    for (std::string word; sockstat >> word;) {
        if (word != "TCP:") {
            continue;
        }
        for (std::string key; sockstat >> key;) {
            double pages = 0;
            if (key == "mem" && sockstat >> pages) {
                return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / MEGABYTE;
            }
        }
    }
    return 0;
}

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

} // namespace

/// Logged-in links, 32 from each address, each stalled 100 bytes short of the largest frame of a player; then
/// logged-in links that flood requests on top; then what the server still holds a minute after all have gone.
void MeasureStalledFrames() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const int32_t addresses = Scaled(560, 40);
    const int32_t flooding = Scaled(1024, 256);
    constexpr int32_t MISSING = 100;
    const double floodSeconds = IsQuick() ? 10 : 30;
    const Figure figure(fmt::format("{} addresses x {} logged-in links, each {} bytes short of a {} KiB frame, then "
                                    "{} logged-in links flooding requests",
                                    addresses, LINKS_PER_ADDRESS, MISSING, PLAYER_BODY >> 10, flooding),
                        server);
    LinkCrowd crowd;
    const std::vector<int32_t> stalled = LoggedInLinks(crowd, server, addresses * LINKS_PER_ADDRESS, LINKS_PER_ADDRESS);
    SendToAll(crowd, stalled, FrameBut(PLAYER_BODY, MISSING));
    constexpr double SETTLING_SECONDS = 2;
    crowd.PumpFor(SETTLING_SECONDS);
    const double held = server.ReadMemory().Resident;
    Line("stalled links logged in, then still open",
         fmt::format("{} of {}; {}", stalled.size(), addresses * LINKS_PER_ADDRESS,
                     stalled.size() - CountClosed(crowd, stalled)));
    Line("  server memory that they hold", fmt::format("{:.0f} MB", held - figure.Before().Resident));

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
    for (const int32_t link : stalled) {
        crowd.Close(link);
    }
    crowd.PumpFor(GivingBackSeconds());
    TellMemoryAfter(server, figure, GivingBackSeconds(), "all have closed");
}

/// Logged-in links that send requests and never read a reply: what the server and the system's sockets hold for them.
void MeasureUnreadSockets() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const int32_t count = Scaled(100, 20);
    const double seconds = IsQuick() ? 8 : 20;
    const Figure figure(fmt::format("{} logged-in links that send requests and never read the replies", count), server);
    LinkCrowd crowd;
    const double tcpBefore = SystemTcpMegabytes();
    const std::vector<int32_t> links = LoggedInLinks(crowd, server, count);
    RequestFlood flood(crowd, server.Port(), {.BodySizes = {24}, .IsLoggedIn = true, .IsReopened = false});
    for (const int32_t link : links) {
        crowd.StopReading(link);
        flood.Add(link, link);
    }
    MemorySampler memory(server);
    double mostTcp = tcpBefore;
    const double since = Now();
    crowd.PumpUntil(
        [&] {
            flood.Keep();
            memory.Sample();
            mostTcp = std::max(mostTcp, SystemTcpMegabytes());
            return CountClosed(crowd, links) == links.size();
        },
        seconds);
    Line("links logged in, then closed by the server",
         fmt::format("{} of {}; {} after {:.0f} s", links.size(), count, CountClosed(crowd, links), Now() - since));
    Line("the most that the server grew by",
         fmt::format("{:.0f} MB (most sampled {:.0f} MB, before {:.0f} MB)", memory.Most() - figure.Before().Resident,
                     memory.Most(), figure.Before().Resident));
    Line("the most that the system's TCP memory grew by (both ends)",
         fmt::format("{:.0f} MB, {:.2f} MB a link", mostTcp - tcpBefore,
                     (mostTcp - tcpBefore) / static_cast<double>(std::max<size_t>(links.size(), 1))));
    flood.CloseAll();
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
    for (const int32_t link : links) {
        crowd.Close(link);
    }
    crowd.PumpFor(GivingBackSeconds());
    TellMemoryAfter(server, figure, GivingBackSeconds(), "they have gone");
}

} // namespace Bench
