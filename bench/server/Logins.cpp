// Logins and registrations at the default hashing cost: how many a second, and how soon an honest one is answered
// after links that closed, beside links that guess, and among many newcomers.

#include <algorithm>

#include <fmt/core.h>

#include "bench/server/Figures.h"
#include "bench/server/Measurements.h"

namespace Bench {

void MeasureLogins() {
    const BenchServer server({});
    const Figure figure("logins a second at the default hashing cost, many links at once", server);
    const int32_t count = Scaled(32, 8);
    LinkCrowd crowd;
    std::vector<Ask> registrations = LogInAll(crowd, OpenLinks(crowd, server.Port(), count), "player ");
    AwaitAll(crowd, registrations, ANSWER_SECONDS);
    Line(fmt::format("registrations, {} links at once", count), PerSecond(crowd, registrations));

    // The same names and passwords from new links, which the server knows now.
    LinkCrowd again;
    std::vector<Ask> logins = LogInAll(again, OpenLinks(again, server.Port(), count), "player ");
    AwaitAll(again, logins, ANSWER_SECONDS);
    Line(fmt::format("password logins, {} links at once", count), PerSecond(again, logins));
}

/// Each of many links asks for a registration and closes at once, and then an honest newcomer registers.
void MeasureClosedLogins(int32_t closing) {
    const BenchServer server({});
    const Figure figure(
        fmt::format("an honest registration right after {} links each sent a Login and closed", closing), server);
    LinkCrowd crowd;
    const std::vector<int32_t> links = OpenLinks(crowd, server.Port(), closing);
    // An answer first, so that the server is serving each link, and has not merely left it in the queue of the port.
    std::vector<Ask> tokens;
    for (const int32_t link : links) {
        tokens.push_back(Request(crowd, link, LoginCommand(), NoSuchToken()));
    }
    AwaitAll(crowd, tokens, ANSWER_SECONDS);
    for (const int32_t link : links) {
        LogIn(crowd, link, fmt::format("gone {}", link), "password");
    }
    crowd.PumpUntil([&] { return std::ranges::all_of(links, [&](int32_t link) { return crowd.IsFlushed(link); }); },
                    CONNECT_SECONDS);
    for (const int32_t link : links) {
        crowd.Close(link);
    }
    const int32_t honest = crowd.Open(server.Port());
    std::vector asks{LogIn(crowd, honest, "honest newcomer", "a password")};
    AwaitAll(crowd, asks, ANSWER_SECONDS * 2);
    Line("the newcomer's answer", Outcome(crowd, asks.front()));
}

void MeasureGuessing() {
    const BenchServer server({});
    const Figure figure("a password login while 20 links keep guessing one account's password", server);
    constexpr int32_t GUESSERS = 20;
    constexpr double HEAD_START_SECONDS = 1;
    const int32_t honestLogins = Scaled(3, 1);
    LinkCrowd crowd;
    const std::vector<int32_t> accounts = OpenLinks(crowd, server.Port(), 2);
    std::vector<Ask> registrations{LogIn(crowd, accounts[0], "target", "the right one"),
                                   LogIn(crowd, accounts[1], "honest", "a password")};
    AwaitAll(crowd, registrations, ANSWER_SECONDS);

    std::vector<Ask> guesses;
    for (const int32_t link : OpenLinks(crowd, server.Port(), GUESSERS)) {
        guesses.push_back(LogIn(crowd, link, "target", "guess"));
    }
    std::map<std::string, int32_t> answers;
    const double guessingSince = Now();
    const auto guess = [&] {
        for (Ask& ask : guesses) {
            if (IsSettled(crowd, ask) && ask.Reply) {
                ++answers[Quarn::EnumToString(ask.Result().StateCode)];
                ask = LogIn(crowd, ask.Link, "target", fmt::format("guess {}", ask.Seq));
            }
        }
    };
    crowd.PumpUntil([&] { return guess(), false; }, HEAD_START_SECONDS);

    double total = 0;
    double longest = 0;
    std::string last;
    for (int32_t login = 0; login < honestLogins; ++login) {
        std::vector asks{LogIn(crowd, crowd.Open(server.Port()), "honest", "a password")};
        crowd.PumpUntil([&] { return guess(), IsSettled(crowd, asks.front()); }, ANSWER_SECONDS);
        last = Outcome(crowd, asks.front());
        const double seconds = asks.front().Reply ? asks.front().Seconds() : Now() - asks.front().SentAt;
        total += seconds;
        longest = std::max(longest, seconds);
    }
    Line(fmt::format("the honest password login, {} times one after the other", honestLogins),
         fmt::format("{:.2f} s on average, {:.2f} s at most; the last {}", total / honestLogins, longest, last));
    std::string told;
    int32_t answered = 0;
    for (const auto& [state, count] : answers) {
        told += fmt::format(" {} {}", count, state);
        answered += count;
    }
    const auto openGuessers = std::ranges::count_if(guesses, [&](const Ask& ask) { return !crowd[ask.Link].IsClosed; });
    Line("the guesses answered meanwhile", fmt::format("{:.1f} a second:{}; {} guessers still open",
                                                       answered / (Now() - guessingSince), told, openGuessers));
}

void MeasureNewcomers() {
    const BenchServer server({});
    const Figure figure("100 newcomers registering together", server);
    constexpr int32_t NEWCOMERS = 100;
    constexpr double CLIENT_TIME_OUT = 5;
    LinkCrowd crowd;
    std::vector<Ask> registrations = LogInAll(crowd, OpenLinks(crowd, server.Port(), NEWCOMERS), "newcomer ");
    AwaitAll(crowd, registrations, ANSWER_SECONDS);
    const auto inTime = std::ranges::count_if(
        registrations, [&](const Ask& ask) { return ask.IsSuccess() && ask.Seconds() <= CLIENT_TIME_OUT; });
    Line(fmt::format("registered within the client's time-out of {:.0f} s", CLIENT_TIME_OUT),
         fmt::format("{} of {}", inTime, NEWCOMERS));
    Line("all answers", Tally(crowd, registrations));
}

} // namespace Bench
