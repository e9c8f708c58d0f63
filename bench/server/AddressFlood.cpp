// A few addresses that keep many links registering without pause, against honest registrations from elsewhere.

#include <algorithm>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"

namespace Bench {

/// Some addresses keep many links registering, each anew as soon as it is answered or refused and from a new link as
/// soon as the server closes one, while honest newcomers from other addresses register one after the other.
void MeasureAddressFlood(int32_t addresses, int32_t linksEach) {
    const BenchServer server({});
    const Figure figure(fmt::format("an honest registration while {} addresses with {} links each keep registering",
                                    addresses, linksEach),
                        server);
    // Long enough for the server to have forgotten who hashed before the flood.
    constexpr double HEAD_START_SECONDS = 5;
    constexpr double AIM_SECONDS = 3;
    const int32_t honestLogins = Scaled(5, 2);
    LinkCrowd crowd;
    std::vector<Ask> flood;
    int32_t names = 0;
    const auto registerOn = [&](int32_t link) {
        return LogIn(crowd, link, fmt::format("flood {}", names++), "a password");
    };
    for (int32_t host = 0; host < addresses; ++host) {
        for (int32_t link = 0; link < linksEach; ++link) {
            flood.push_back(registerOn(crowd.Open(server.Port(), host)));
        }
    }
    std::map<std::string, int32_t> answers;
    int32_t reopened = 0;
    const double floodingSince = Now();
    const auto keepFlooding = [&] {
        for (size_t index = 0; index < flood.size(); ++index) {
            Ask& ask = flood[index];
            if (!IsSettled(crowd, ask)) {
                continue;
            }
            if (ask.Reply) {
                ++answers[Quarn::EnumToString(ask.Result().StateCode)];
                ask = registerOn(ask.Link);
            } else {
                ++reopened;
                ask = registerOn(crowd.Open(server.Port(), static_cast<int32_t>(index) / linksEach));
            }
        }
    };
    crowd.PumpUntil([&] { return keepFlooding(), false; }, HEAD_START_SECONDS);

    // From one address, and then each from an address of its own, as players who log in once.
    int32_t honestNames = 0;
    for (const bool isOneAddress : {true, false}) {
        std::vector<Ask> honest;
        std::string times;
        for (int32_t login = 0; login < honestLogins; ++login) {
            const int32_t host = addresses + (isOneAddress ? 0 : 1 + login);
            const int32_t link = crowd.Open(server.Port(), host);
            honest.push_back(LogIn(crowd, link, fmt::format("honest {}", honestNames++), "an honest password"));
            // So that a slow answer tells a connection that waited for the server to accept it from a slow hash.
            double connectedAt = 0;
            crowd.PumpUntil(
                [&] {
                    if (connectedAt == 0 && crowd[link].IsConnected) {
                        connectedAt = Now();
                    }
                    return keepFlooding(), IsSettled(crowd, honest.back());
                },
                ANSWER_SECONDS);
            constexpr double SLOW_CONNECT_SECONDS = 0.5;
            const double connectSeconds = connectedAt - honest.back().SentAt;
            times += fmt::format("{}{}{}", times.empty() ? "" : "; ", Outcome(crowd, honest.back()),
                                 connectSeconds > SLOW_CONNECT_SECONDS
                                     ? fmt::format(" (connected after {:.2f} s)", connectSeconds)
                                     : "");
        }
        const auto inTime = std::ranges::count_if(
            honest, [&](const Ask& ask) { return ask.IsSuccess() && ask.Seconds() <= AIM_SECONDS; });
        Line(fmt::format("honest registrations answered Success in {:.0f} s, {}", AIM_SECONDS,
                         isOneAddress ? "from one address" : "each from its own"),
             fmt::format("{} of {}: {}", inTime, honestLogins, times));
    }
    std::string told;
    for (const auto& [state, count] : answers) {
        told += fmt::format(" {} {}", count, state);
    }
    Line("the flood's answers meanwhile",
         fmt::format("{:.0f} a second:{}; {} links closed by the server and opened again",
                     names / (Now() - floodingSince), told, reopened));
}

} // namespace Bench
