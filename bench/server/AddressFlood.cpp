// A few addresses that keep many links registering without pause, against honest registrations from elsewhere.

#include <algorithm>
#include <map>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"

namespace Bench {

namespace {

/// Long enough for the server to have forgotten who hashed before the flood.
constexpr double HEAD_START_SECONDS = 5;
constexpr double AIM_SECONDS = 3;

/// Some addresses that keep many links registering, each anew as soon as it is answered or refused and from a new link
/// as soon as the server closes one.
class RegistrationFlood {
public:
    RegistrationFlood(LinkCrowd& crowd, int32_t port, int32_t addresses, int32_t linksEach)
        : mCrowd(crowd), mSince(Now()), mLinks(crowd, port, addresses, linksEach, [this](size_t slot, int32_t link) {
              mAsks.resize(std::max(mAsks.size(), slot + 1));
              mAsks[slot] = RegisterOn(link);
          }) {}

    void Keep() {
        mLinks.Keep();
        for (Ask& ask : mAsks) {
            if (IsSettled(mCrowd, ask) && ask.Reply) {
                ++mAnswers[Quarn::EnumToString(ask.Result().StateCode)];
                ask = RegisterOn(ask.Link);
            }
        }
    }

    /// The registrations asked a second, how they were answered, and the links that the server closed.
    std::string Summary() const {
        std::string told;
        for (const auto& [state, count] : mAnswers) {
            told += fmt::format(" {} {}", count, state);
        }
        return fmt::format("{:.0f} a second:{}; {} links closed by the server and opened again",
                           mNames / (Now() - mSince), told, mLinks.Reopened());
    }

private:
    Ask RegisterOn(int32_t link) { return LogIn(mCrowd, link, fmt::format("flood {}", mNames++), "a password"); }

    LinkCrowd& mCrowd;
    double mSince = 0;
    std::vector<Ask> mAsks;
    std::map<std::string, int32_t> mAnswers;
    int32_t mNames = 0;
    /// Last, so that what its handler fills is there before it opens the links.
    ReturningLinks mLinks;
};

} // namespace

/// Honest newcomers from other addresses register one after the other while the flood goes on.
void MeasureAddressFlood(int32_t addresses, int32_t linksEach) {
    const BenchServer server({});
    const Figure figure(fmt::format("an honest registration while {} addresses with {} links each keep registering",
                                    addresses, linksEach),
                        server);
    const int32_t honestLogins = Scaled(5, 2);
    LinkCrowd crowd;
    RegistrationFlood flood(crowd, server.Port(), addresses, linksEach);
    crowd.PumpUntil([&] { return flood.Keep(), false; }, HEAD_START_SECONDS);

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
                    return flood.Keep(), IsSettled(crowd, honest.back());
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
    Line("the flood's answers meanwhile", flood.Summary());
}

/// One link from each of many addresses keeps registering, so that each address holds one job and asks nothing more
/// while it waits, against honest registrations and password logins, each from an address of its own.
void MeasureQueueSpread(int32_t addresses) {
    const BenchServer server({});
    const Figure figure(fmt::format("honest logins while {} addresses x 1 link keep registering", addresses), server);
    const int32_t newcomers = Scaled(10, 5);
    LinkCrowd crowd;
    const std::vector<Account> accounts = MakeAccounts(crowd, server.Port(), newcomers, "known ");
    RegistrationFlood flood(crowd, server.Port(), addresses, 1);
    const auto keep = [&] { flood.Keep(); };
    crowd.PumpUntil([&] { return keep(), false; }, HEAD_START_SECONDS);
    Line("registrations, each from an address of its own",
         Newcomers(crowd, server.Port(), RegistrationsOf(newcomers, "newcomer "), AIM_SECONDS, keep));
    Line("password logins, each from an address of its own",
         Newcomers(crowd, server.Port(), PasswordLoginsOf(accounts), AIM_SECONDS, keep));
    Line("the flood's answers meanwhile", flood.Summary());
}

/// Five people behind one address register at once, round after round, while two addresses flood the queue.
void MeasureHousehold() {
    const BenchServer server({});
    constexpr int32_t PEOPLE = 5;
    const int32_t rounds = Scaled(10, 3);
    const Figure figure(fmt::format("{} people behind one address registering at once, {} rounds, while 2 addresses "
                                    "with 32 links each keep registering",
                                    PEOPLE, rounds),
                        server);
    // Well past the aim, so that a slow answer tells from none.
    constexpr double PATIENCE_SECONDS = 10;
    LinkCrowd crowd;
    RegistrationFlood flood(crowd, server.Port(), 2, 32);
    crowd.PumpUntil([&] { return flood.Keep(), false; }, HEAD_START_SECONDS);
    const int32_t household = crowd.Size();
    std::vector<Ask> all;
    for (int32_t round = 0; round < rounds; ++round) {
        std::vector<Ask> asks;
        for (int32_t person = 0; person < PEOPLE; ++person) {
            asks.push_back(LogIn(crowd, crowd.Open(server.Port(), household),
                                 fmt::format("member {}", all.size() + person), "a family password"));
        }
        crowd.PumpUntil(
            [&] {
                flood.Keep();
                return std::ranges::all_of(asks, [&](Ask& ask) { return IsSettled(crowd, ask); });
            },
            PATIENCE_SECONDS);
        for (const Ask& ask : asks) {
            crowd.Close(ask.Link);
        }
        all.insert(all.end(), asks.begin(), asks.end());
    }
    const auto inTime =
        std::ranges::count_if(all, [&](const Ask& ask) { return ask.IsSuccess() && ask.Seconds() <= AIM_SECONDS; });
    Line(fmt::format("registrations answered Success within {:.0f} s", AIM_SECONDS),
         fmt::format("{} of {}; all: {}", inTime, all.size(), Tally(crowd, all)));
    Line("the flood's answers meanwhile", flood.Summary());
}

} // namespace Bench
