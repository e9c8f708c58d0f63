// Links that send a large frame, or all of one but its end, and stay open.

#include <algorithm>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"
#include "protocol/account/PlayerData.h"

namespace Bench {

void MeasureLargeFrames() {
    const BenchServer server({});
    const Figure figure("24 links that each sent one 16 MiB frame before a login, and stay open", server);
    constexpr int32_t LINKS = 24;
    constexpr double SETTLING_SECONDS = 2;
    constexpr int32_t HEAD_SIZE = 1 + 1 + sizeof(int32_t);
    LinkCrowd crowd;
    const std::vector<int32_t> links = OpenLinks(crowd, server.Port(), LINKS);
    const auto frame = std::make_shared<const NetPayload>(
        LinkCrowd::Frame(true, 0, LoginCommand(), NetPayload(Quarn::NetClient::MAX_BODY_SIZE - HEAD_SIZE)));
    for (const int32_t link : links) {
        crowd.SendBytes(link, frame);
    }
    crowd.PumpUntil([&] { return std::ranges::all_of(links, [&](int32_t link) { return crowd.IsFlushed(link); }); },
                    ANSWER_SECONDS);
    crowd.PumpFor(SETTLING_SECONDS);
    Line("links still open", fmt::format("{} of {}", crowd.CountOpen(), LINKS));
    Line("server memory that they hold",
         fmt::format("{:.0f} MB", server.ReadMemory().Resident - figure.Before().Resident));
}

/// Links of one address, each logged in with the token of one account, so that each login but the last is ended by the
/// next; each link then sends all but the last 100 bytes of a large frame and waits.
void MeasureLoggedInFrames() {
    const BenchServer server({});
    const Figure figure("32 links of one address, logged in with one account's token, each holding a frame but its end",
                        server);
    constexpr int32_t LINKS = 32;
    constexpr int32_t HOST = 0;
    constexpr int32_t HEAD_SIZE = 1 + 1 + sizeof(int32_t);
    constexpr int32_t MISSING = 100;
    /// The largest body that the server takes from a player.
    constexpr int32_t PLAYER_BODY = 16 << 10;
    constexpr double SETTLING_SECONDS = 2;
    LinkCrowd crowd;
    const int32_t owner = crowd.Open(server.Port(), HOST);
    std::vector registration{LogIn(crowd, owner, "token owner", "a password")};
    AwaitAll(crowd, registration, ANSWER_SECONDS);
    const auto player = LinkCrowd::Decoded<std::optional<Game::PlayerData>>(registration.front().Reply->Payload).Data;
    if (!player) {
        Line("the account's registration", Outcome(crowd, registration.front()));
        return;
    }
    crowd.Close(owner);

    for (const int32_t body : {Quarn::NetClient::MAX_BODY_SIZE, PLAYER_BODY}) {
        LinkCrowd links;
        std::vector<Ask> logins;
        for (int32_t link = 0; link < LINKS; ++link) {
            logins.push_back(
                Request(links, links.Open(server.Port(), HOST), LoginCommand(), LoginOf({}, {}, player->Token)));
            AwaitAll(links, logins, ANSWER_SECONDS);
        }
        const double before = server.ReadMemory().Resident;
        NetPayload frame = LinkCrowd::Frame(true, 1, UNKNOWN_COMMAND, NetPayload(body - HEAD_SIZE));
        frame.resize(frame.size() - MISSING);
        const auto bytes = std::make_shared<const NetPayload>(std::move(frame));
        for (const Ask& login : logins) {
            links.SendBytes(login.Link, bytes);
        }
        links.PumpUntil(
            [&] { return std::ranges::all_of(logins, [&](const Ask& login) { return links.IsFlushed(login.Link); }); },
            ANSWER_SECONDS);
        links.PumpFor(SETTLING_SECONDS);
        Line(fmt::format("a body of {} KiB: logins, then links still open", body >> 10),
             fmt::format("{}; {} of {}", Tally(links, logins), links.CountOpen(), LINKS));
        Line("  server memory that they hold", fmt::format("{:.1f} MB", server.ReadMemory().Resident - before));
    }
}

} // namespace Bench
