// The real server under many links at once: what it holds for honest clients, and what careless or hostile ones cost
// everybody else. Each figure gets a server of its own, on the loopback network, with the default hashing cost.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string_view>

#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include "battle/BattleTypes.h"
#include "battle/commands/BattleCommander.h"
#include "bench/server/BenchServer.h"
#include "bench/server/LinkCrowd.h"
#include "protocol/ProtocolTypes.h"
#include "protocol/account/PlayerData.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/messages/BattleServerProto.h"
#include "protocol/messages/CommandId.h"
#include "protocol/messages/FrameMessage.h"
#include "protocol/messages/UserProto.h"
#include "server/ServerSettings.h"
#include "server/game/AccountRules.h"
#include "server/rooms/Room.h"

namespace {

using Bench::BenchServer;
using Bench::LinkCrowd;
using Bench::Now;
using Quarn::NetPayload;
using ECmd = Game::BattleServerProto::ECmd;

/// No request has this number, so each is refused at once, with a reply several times its size.
constexpr int32_t UNKNOWN_COMMAND = 12345;
/// Longer than any wait the server should impose, so that a figure tells a slow answer from none.
constexpr double CONNECT_SECONDS = 10;
constexpr double ANSWER_SECONDS = 60;
constexpr double MEGABYTE = 1e6;

/// Whether the figures run with smaller counts and shorter times, for a quick look.
bool isQuick = false;

int32_t Scaled(int32_t count, int32_t quickCount) {
    return isQuick ? quickCount : count;
}

void Line(std::string_view what, const std::string& value) {
    fmt::print("  {:<66}{}\n", what, value);
}

/// One measurement, between two readings of the server's memory.
class Figure {
public:
    Figure(std::string_view title, const BenchServer& server) : mServer(server), mBefore(server.ReadMemory()) {
        fmt::print("\n-- {}\n", title);
    }

    ~Figure() {
        const BenchServer::Memory after = mServer.ReadMemory();
        Line("server memory (resident, peak) before -> after",
             fmt::format("{:.1f}, {:.1f} -> {:.1f}, {:.1f} MB{}", mBefore.Resident, mBefore.Peak, after.Resident,
                         after.Peak, mServer.IsRunning() ? "" : " (the server has ended)"));
        std::fflush(stdout);
    }

    const BenchServer::Memory& Before() const { return mBefore; }

private:
    const BenchServer& mServer;
    BenchServer::Memory mBefore;
};

/// A request and what became of it.
struct Ask {
    int32_t Link = 0;
    int32_t Seq = 0;
    double SentAt = 0;
    std::optional<LinkCrowd::Reply> Reply;

    double Seconds() const { return Reply->Time - SentAt; }
    Game::NetResultData<> Result() const { return LinkCrowd::Decoded(Reply->Payload); }
    bool IsSuccess() const { return Reply && Result().IsSuccess(); }
};

Ask Request(LinkCrowd& crowd, int32_t link, int32_t cmd, std::span<const uint8_t> payload) {
    const double sentAt = Now();
    return {.Link = link, .Seq = crowd.Request(link, cmd, payload), .SentAt = sentAt};
}

/// Whether it has been answered, or will never be.
bool IsSettled(LinkCrowd& crowd, Ask& ask) {
    if (!ask.Reply) {
        ask.Reply = crowd.TakeReply(ask.Link, ask.Seq);
    }
    return ask.Reply || crowd[ask.Link].IsClosed;
}

bool AwaitAll(LinkCrowd& crowd, std::vector<Ask>& asks, double seconds) {
    return crowd.PumpUntil([&] { return std::ranges::all_of(asks, [&](Ask& ask) { return IsSettled(crowd, ask); }); },
                           seconds);
}

std::string Outcome(const LinkCrowd& crowd, const Ask& ask) {
    if (ask.Reply) {
        return fmt::format("{} after {:.2f} s", Quarn::EnumToString(ask.Result().StateCode), ask.Seconds());
    }
    if (crowd[ask.Link].IsClosed) {
        return fmt::format("closed by the server after {:.2f} s", crowd[ask.Link].CloseTime - ask.SentAt);
    }
    return fmt::format("no answer within {:.0f} s", Now() - ask.SentAt);
}

/// How many asks ended which way, the latest of each.
std::string Tally(const LinkCrowd& crowd, const std::vector<Ask>& asks) {
    std::map<std::string, std::pair<int32_t, double>> outcomes;
    for (const Ask& ask : asks) {
        const bool isClosed = !ask.Reply && crowd[ask.Link].IsClosed;
        const std::string kind = ask.Reply  ? Quarn::EnumToString(ask.Result().StateCode)
                                 : isClosed ? "closed"
                                            : "no answer";
        auto& [count, latest] = outcomes[kind];
        ++count;
        latest = std::max(latest, ask.Reply ? ask.Seconds() : isClosed ? crowd[ask.Link].CloseTime - ask.SentAt : 0);
    }
    std::string text;
    for (const auto& [kind, outcome] : outcomes) {
        text += fmt::format("{}{} {} (latest {:.2f} s)", text.empty() ? "" : ", ", outcome.first, kind, outcome.second);
    }
    return text;
}

size_t CountClosed(const LinkCrowd& crowd, const std::vector<int32_t>& links) {
    return std::ranges::count_if(links, [&](int32_t link) { return crowd[link].IsClosed; });
}

/// Each link from a host of its own, or `linksPerHost` links from each of as many new hosts as they need.
std::vector<int32_t> OpenLinks(LinkCrowd& crowd, int32_t port, int32_t count, int32_t linksPerHost = 0) {
    std::vector<int32_t> links;
    const int32_t firstHost = crowd.Size();
    for (int32_t link = 0; link < count; ++link) {
        links.push_back(linksPerHost > 0 ? crowd.Open(port, firstHost + link / linksPerHost) : crowd.Open(port));
    }
    crowd.PumpUntil(
        [&] {
            return std::ranges::all_of(links,
                                       [&](int32_t link) { return crowd[link].IsConnected || crowd[link].IsClosed; });
        },
        CONNECT_SECONDS);
    return links;
}

NetPayload LoginOf(std::string name, std::string password, std::string token = {}) {
    const Game::UserProto::Login login{
        .Username = std::move(name), .Password = std::move(password), .Token = std::move(token)};
    return Quarn::DataSerializer::Serialize(login).ToArray();
}

int32_t LoginCommand() {
    return Game::CommandId<Game::UserProto::Login>();
}

/// A login that is refused at once, without any hashing.
NetPayload NoSuchToken() {
    return LoginOf({}, {}, "no such token");
}

Ask LogIn(LinkCrowd& crowd, int32_t link, const std::string& name, const std::string& password) {
    return Request(crowd, link, LoginCommand(), LoginOf(name, password));
}

std::vector<Ask> LogInAll(LinkCrowd& crowd, const std::vector<int32_t>& links, std::string_view prefix) {
    std::vector<Ask> asks;
    for (const int32_t link : links) {
        asks.push_back(LogIn(crowd, link, fmt::format("{}{}", prefix, link), fmt::format("password {}", link)));
    }
    return asks;
}

/// The successes a second, and how the others ended where some did not succeed.
std::string PerSecond(const LinkCrowd& crowd, const std::vector<Ask>& asks) {
    const auto answered = std::ranges::count_if(asks, &Ask::IsSuccess);
    double last = 0;
    for (const Ask& ask : asks) {
        last = std::max(last, ask.Reply ? ask.Seconds() : 0);
    }
    const std::string others = std::cmp_equal(answered, asks.size()) ? "" : "; all: " + Tally(crowd, asks);
    if (answered == 0) {
        return fmt::format("none of {} let in{}", asks.size(), others);
    }
    return fmt::format("{:.1f} a second ({} of {} in {:.2f} s){}", static_cast<double>(answered) / last, answered,
                       asks.size(), last, others);
}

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

NetPayload SdkLoginOf(int32_t link) {
    const Game::UserProto::SdkLogin login{.UserId = fmt::format("player-{}", link), .Name = fmt::format("P{}", link)};
    return Quarn::DataSerializer::Serialize(login).ToArray();
}

/// Platform logins need no hashing, so that many links get an account each in a moment.
std::vector<int32_t> LoggedInLinks(LinkCrowd& crowd, const BenchServer& server, int32_t count) {
    const std::vector<int32_t> links = OpenLinks(crowd, server.Port(), count);
    std::vector<Ask> logins;
    for (const int32_t link : links) {
        logins.push_back(Request(crowd, link, Game::CommandId<Game::UserProto::SdkLogin>(), SdkLoginOf(link)));
    }
    AwaitAll(crowd, logins, ANSWER_SECONDS);
    std::vector<int32_t> loggedIn;
    for (const Ask& login : logins) {
        if (login.IsSuccess()) {
            loggedIn.push_back(login.Link);
        }
    }
    return loggedIn;
}

double KilobytesEach(double beforeMegabytes, double afterMegabytes, size_t count) {
    return (afterMegabytes - beforeMegabytes) * MEGABYTE / 1e3 / static_cast<double>(std::max<size_t>(count, 1));
}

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

NetPayload BuyCommand(int32_t seat, int32_t product) {
    Quarn::ByteStream bytes;
    Battle::BattleCommander::WriteCommand(Battle::PlayerActorShopBuyCommand(seat, product), bytes);
    return bytes.ToArray();
}

NetPayload JoinOf(int64_t ticket) {
    Quarn::ByteStream bytes;
    bytes.Push<Game::BattleServerProto::RoomId>(ticket);
    return bytes.ToArray();
}

/// What one battle link has been told.
struct Seat {
    bool HasStarted = false;
    int32_t Frames = 0;
    /// Each relayed command, as its seat and product.
    std::vector<std::pair<int32_t, int32_t>> Commands;
};

void ListenAsSeats(LinkCrowd& crowd, std::vector<Seat>& seats) {
    crowd.OnPush = [&](int32_t link, int32_t cmd, std::span<const uint8_t> payload) {
        Seat& seat = seats[link];
        if (cmd == Game::CommandId(ECmd::Start)) {
            seat.HasStarted = true;
        } else if (cmd == Game::CommandId(ECmd::Command)) {
            ++seat.Frames;
            // Whatever cannot be read counts as lost.
            try {
                Quarn::ByteStream commands(Game::FrameMessage::Read(payload).Commands);
                while (commands.Remaining() > 0) {
                    const auto command = Battle::BattleCommander::ReadCommand(commands);
                    if (const auto* buy = dynamic_cast<const Battle::PlayerActorShopBuyCommand*>(command.get())) {
                        seat.Commands.emplace_back(buy->PlayerIndex, buy->ProductIndex);
                    }
                }
            } catch (const Quarn::FormatError&) {
            }
        }
    };
}

/// Makes a room for each group of links and seats them in it; answers the links that were told of the start.
std::vector<int32_t> SeatInRooms(LinkCrowd& crowd, const BenchServer& server, const std::vector<Seat>& seats,
                                 int32_t rooms, uint8_t players, int32_t linksPerHost = 0) {
    const std::vector<int32_t> links = OpenLinks(crowd, server.BattlePort(), rooms * players, linksPerHost);
    std::vector<Ask> creations;
    for (int32_t room = 0; room < rooms; ++room) {
        creations.push_back(Request(crowd, links[room * players], Game::CommandId(ECmd::Create), {&players, 1}));
    }
    AwaitAll(crowd, creations, ANSWER_SECONDS);
    Line("rooms made", Tally(crowd, creations));
    // So that the memory of each room is not that of links without one.
    for (int32_t room = 0; room < rooms; ++room) {
        if (!creations[room].IsSuccess()) {
            for (int32_t seat = 0; seat < players; ++seat) {
                crowd.Close(links[room * players + seat]);
            }
        }
    }

    // Seats that share a ticket are taken in the order of the joins, so each waits for the one before.
    std::vector<Ask> joins;
    for (int32_t seat = 0; seat < players; ++seat) {
        std::vector<Ask> wave;
        for (int32_t room = 0; room < rooms; ++room) {
            if (creations[room].IsSuccess()) {
                const NetPayload ticket = JoinOf(std::stoll(creations[room].Result().Message));
                wave.push_back(Request(crowd, links[room * players + seat], Game::CommandId(ECmd::Join), ticket));
            }
        }
        AwaitAll(crowd, wave, ANSWER_SECONDS);
        joins.insert(joins.end(), wave.begin(), wave.end());
    }
    crowd.PumpUntil(
        [&] { return std::ranges::all_of(joins, [&](const Ask& join) { return seats[join.Link].HasStarted; }); },
        CONNECT_SECONDS);
    std::vector<int32_t> started;
    std::ranges::copy_if(links, std::back_inserter(started), [&](int32_t link) { return seats[link].HasStarted; });
    Line("seats told of the start", fmt::format("{} of {}", started.size(), links.size()));
    return started;
}

/// Two seats a room; each sends a command now and then, and gets every command of its room once, and no other.
void MeasureDuels() {
    const BenchServer server({});
    const Figure figure("duels relayed at once", server);
    // More than the rooms that may be made without a login at once: what the cap refuses is part of the figure.
    const int32_t duels = Scaled(1500, 200);
    const double seconds = isQuick ? 3 : 10;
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
    Line("the server's log meanwhile",
         fmt::format("{} bytes; last line: {}", server.LogBytes() - logBefore, server.LastLogLine()));
}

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

/// Every silent link that the server closes comes back at once, from the same address, while newcomers log in one
/// after another.
void MeasureReturningLinks() {
    constexpr int32_t DESCRIPTORS = 160;
    constexpr int32_t HOSTS = 10;
    constexpr int32_t LINKS_PER_HOST = 30;
    constexpr int32_t NEWCOMERS = 3;
    constexpr double HEAD_START_SECONDS = 3;
    constexpr double CLIENT_TIME_OUT = 5;
    const BenchServer server({.Descriptors = DESCRIPTORS});
    const Figure figure(
        fmt::format("{} newcomers at a limit of {} descriptors, while {} addresses keep {} silent links "
                    "each open and reopen each one that is closed",
                    NEWCOMERS, DESCRIPTORS, HOSTS, LINKS_PER_HOST),
        server);
    LinkCrowd crowd;
    std::vector<int32_t> returning;
    for (int32_t host = 0; host < HOSTS; ++host) {
        for (int32_t link = 0; link < LINKS_PER_HOST; ++link) {
            returning.push_back(crowd.Open(server.Port(), host));
        }
    }
    int32_t reopened = 0;
    const auto reopen = [&] {
        for (size_t slot = 0; slot < returning.size(); ++slot) {
            if (crowd[returning[slot]].IsClosed) {
                returning[slot] = crowd.Open(server.Port(), static_cast<int32_t>(slot) / LINKS_PER_HOST);
                ++reopened;
            }
        }
    };
    const double since = Now();
    crowd.PumpUntil([&] { return reopen(), false; }, HEAD_START_SECONDS);
    const int64_t logBefore = server.LogBytes();

    int32_t inTime = 0;
    for (int32_t newcomer = 0; newcomer < NEWCOMERS; ++newcomer) {
        const int32_t link = crowd.Open(server.Port(), HOSTS + newcomer);
        std::vector asks{LogIn(crowd, link, fmt::format("newcomer {}", newcomer), "a password")};
        crowd.PumpUntil([&] { return reopen(), IsSettled(crowd, asks.front()); }, ANSWER_SECONDS);
        inTime += asks.front().IsSuccess() && asks.front().Seconds() <= CLIENT_TIME_OUT ? 1 : 0;
        Line(fmt::format("newcomer {}: its registration, from its connect", newcomer + 1),
             Outcome(crowd, asks.front()));
    }
    Line(fmt::format("registered within the client's time-out of {:.0f} s", CLIENT_TIME_OUT),
         fmt::format("{} of {}", inTime, NEWCOMERS));
    Line("silent links reopened a minute",
         fmt::format("{:.0f}; {} connected at the end", reopened * 60 / (Now() - since),
                     std::ranges::count_if(
                         returning, [&](int32_t link) { return crowd[link].IsConnected && !crowd[link].IsClosed; })));
    Line("the server's log meanwhile",
         fmt::format("{} bytes; last line: {}", server.LogBytes() - logBefore, server.LastLogLine()));
}

void MeasureUnreadReplies() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const Figure figure("a logged-in link that sends requests and never reads the replies", server);
    const double seconds = isQuick ? 8 : 20;
    constexpr int32_t REQUESTS_PER_BATCH = 1000;
    constexpr double MOST_GROWTH_MEGABYTES = 1000;
    LinkCrowd crowd;
    const std::vector<int32_t> links = LoggedInLinks(crowd, server, 1);
    if (links.empty()) {
        Line("the link's login", "refused");
        return;
    }
    const int32_t link = links.front();
    crowd.StopReading(link);
    int32_t seq = 1;
    double mostResident = 0;
    const double since = Now();
    crowd.PumpUntil(
        [&] {
            if (crowd.IsFlushed(link)) {
                NetPayload batch;
                for (int32_t request = 0; request < REQUESTS_PER_BATCH; ++request) {
                    const NetPayload frame = LinkCrowd::Frame(true, seq++, UNKNOWN_COMMAND, {});
                    batch.insert(batch.end(), frame.begin(), frame.end());
                }
                crowd.SendBytes(link, std::make_shared<const NetPayload>(std::move(batch)));
            }
            mostResident = std::max(mostResident, server.ReadMemory().Resident);
            return crowd[link].IsClosed || mostResident - figure.Before().Resident > MOST_GROWTH_MEGABYTES;
        },
        seconds);
    Line("requests sent, each answered with a refusal of some 50 bytes", fmt::format("{}", seq - 1));
    Line("the most server memory held for the link", fmt::format("{:.0f} MB", mostResident - figure.Before().Resident));
    Line("the link", crowd[link].IsClosed
                         ? fmt::format("closed by the server after {:.1f} s", crowd[link].CloseTime - since)
                         : fmt::format("still open after {:.0f} s", Now() - since));
}

/// Logged-in links, each from an address of its own, that send requests of many sizes faster than the server handles
/// them, until it closes them or the flood ends: what the server holds meanwhile, and keeps once they have gone.
void MeasureFloodMemory() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const Figure figure("logged-in links from many addresses that send requests faster than they are handled", server);
    const int32_t count = Scaled(512, 128);
    const double floodSeconds = isQuick ? 10 : 30;
    const double afterSeconds = isQuick ? 10 : 30;
    constexpr double SAMPLE_SECONDS = 0.25;
    // Sizes from a bare command to a long report, so that blocks of every size are asked for.
    constexpr std::array BODY_SIZES{24, 200, 900, 2500, 7000};
    constexpr int32_t ROUNDS_PER_BATCH = 20;

    LinkCrowd crowd;
    const std::vector<int32_t> links = LoggedInLinks(crowd, server, count);
    Line("links logged in", fmt::format("{} of {}, each from an address of its own", links.size(), count));
    std::vector<int32_t> seqs(crowd.Size(), 1);
    const auto batchOf = [&](int32_t link) {
        NetPayload batch;
        for (int32_t round = 0; round < ROUNDS_PER_BATCH; ++round) {
            for (const int32_t size : BODY_SIZES) {
                const NetPayload frame = LinkCrowd::Frame(true, seqs[link]++, UNKNOWN_COMMAND, NetPayload(size));
                batch.insert(batch.end(), frame.begin(), frame.end());
            }
        }
        return std::make_shared<const NetPayload>(std::move(batch));
    };

    const int64_t logBefore = server.LogBytes();
    const double since = Now();
    double nextSample = since;
    double mostDuring = 0;
    crowd.PumpUntil(
        [&] {
            for (const int32_t link : links) {
                if (!crowd[link].IsClosed && crowd.IsFlushed(link)) {
                    crowd.SendBytes(link, batchOf(link));
                }
            }
            const double now = Now();
            if (now >= nextSample) {
                mostDuring = std::max(mostDuring, server.ReadMemory().Resident);
                nextSample += SAMPLE_SECONDS;
            }
            return CountClosed(crowd, links) == links.size() || now - since >= floodSeconds;
        },
        floodSeconds + 1);
    int64_t requests = 0;
    for (const int32_t link : links) {
        requests += seqs[link] - 1;
    }
    Line("requests sent", fmt::format("{} in {:.0f} s", requests, Now() - since));
    Line("server memory during the flood: most sampled, peak",
         fmt::format("{:.0f} MB, {:.0f} MB (before: {:.0f} MB)", mostDuring, server.ReadMemory().Peak,
                     figure.Before().Resident));
    Line("links closed by the server meanwhile", fmt::format("{} of {}", CountClosed(crowd, links), links.size()));
    Line("the server's log meanwhile",
         fmt::format("{} bytes; last line: {}", server.LogBytes() - logBefore, server.LastLogLine()));

    for (const int32_t link : links) {
        crowd.Close(link);
    }
    crowd.PumpFor(afterSeconds);
    const double resident = server.ReadMemory().Resident;
    Line(fmt::format("server memory {:.0f} s after the links have gone", afterSeconds),
         fmt::format("{:.0f} MB, {:+.0f} MB from before", resident, resident - figure.Before().Resident));
}

/// Frames of commands of the first seat, to be sent at once.
std::shared_ptr<const NetPayload> CommandsOfSeatZero(int32_t count) {
    NetPayload burst;
    for (int32_t command = 0; command < count; ++command) {
        const NetPayload frame = LinkCrowd::Frame(false, 0, Game::CommandId(ECmd::Command), BuyCommand(0, command));
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    return std::make_shared<const NetPayload>(std::move(burst));
}

/// Each seat alone in its room sends as many commands as a room takes in a frame, every frame.
void MeasureRoomGrowth() {
    const BenchServer server({});
    const Figure figure("100 one-seat rooms, each seat sending 16 commands a frame", server);
    constexpr int32_t ROOMS = 100;
    constexpr int32_t COMMANDS_PER_FRAME = 16;
    const double seconds = isQuick ? 5 : 20;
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

/// The largest command that seat 0 may send, with every field at its widest.
NetPayload LargestCommand() {
    using Battle::PlayerItemShopCommand;
    constexpr int32_t WIDEST = std::numeric_limits<int32_t>::min();
    const Quarn::HexMapPos far{WIDEST, WIDEST};
    NetPayload largest;
    for (const auto& command : std::initializer_list<std::shared_ptr<const Battle::IBattleCommandable>>{
             std::make_shared<PlayerItemShopCommand>(PlayerItemShopCommand::EType::Unequip, 0, WIDEST,
                                                     std::numeric_limits<int64_t>::min()),
             std::make_shared<Battle::PlayerActorSetPosCommand>(0, WIDEST, far),
             std::make_shared<Battle::PlayerBagActorToFightingCommand>(0, WIDEST, far)}) {
        Quarn::ByteStream bytes;
        Battle::BattleCommander::WriteCommand(*command, bytes);
        if (bytes.Span().size() > largest.size()) {
            largest = bytes.ToArray();
        }
    }
    return largest;
}

/// Two players who log in, ask for a match and play it on the battle port, a command each half second, as the game
/// would: whether they are matched and seated, and the frames that they are told of.
class HonestDuel {
public:
    HonestDuel(LinkCrowd& crowd, const BenchServer& server, std::vector<Seat>& seats) : mCrowd(crowd), mSeats(seats) {
        mGameLinks = LoggedInLinks(crowd, server, 2);
        mAskedAt = Now();
        for (const int32_t link : mGameLinks) {
            const Game::BattleProto::CSMatch wish{.StartData = {.Sid = Game::AccountRules::PVP_LEVEL}};
            mMatches.push_back(Request(crowd, link, Game::CommandId<Game::BattleProto::CSMatch>(),
                                       Quarn::DataSerializer::Serialize(wish).ToArray()));
        }
    }

    /// Takes a game link's push of its battle server; answers false for every other push.
    bool Hear(int32_t link, int32_t cmd, std::span<const uint8_t> payload) {
        if (std::ranges::find(mGameLinks, link) == mGameLinks.end()) {
            return false;
        }
        const Quarn::ExceptionCallback quiet{.Report = [](const std::string&) {}};
        if (cmd == Game::CommandId<Game::BattleProto::SCStart>()) {
            Game::BattleProto::SCStart start;
            Quarn::DataSerializer::Deserialize(start, payload, quiet);
            mSeatOf[link] = start.SelfPlayerIndex;
        } else if (cmd == Game::CommandId<Game::BattleProto::SCBattleServer>()) {
            Game::BattleProto::SCBattleServer place;
            Quarn::DataSerializer::Deserialize(place, payload, quiet);
            mTickets[mSeatOf[link]] = place.BattleServer.Id;
        }
        return true;
    }

    /// Joins once both tickets have come, and then plays.
    void Play(const BenchServer& server) {
        const double now = Now();
        if (mBattleLinks.empty() && mTickets.size() == 2) {
            for (const auto& [seat, ticket] : mTickets) {
                const int32_t link = mCrowd.Open(server.BattlePort());
                mBattleLinks.push_back(link);
                Request(mCrowd, link, Game::CommandId(ECmd::Join), JoinOf(ticket));
            }
        }
        for (size_t seat = 0; seat < mBattleLinks.size(); ++seat) {
            const int32_t link = mBattleLinks[seat];
            if (mSeats[link].HasStarted && !mStartedAt) {
                mStartedAt = now;
                mFramesAtStart = Frames();
            }
            if (mSeats[link].HasStarted && now >= mNextCommand) {
                mCrowd.Send(link, Game::CommandId(ECmd::Command),
                            BuyCommand(static_cast<int32_t>(seat), static_cast<int32_t>(mSent)));
                ++mSent;
            }
        }
        if (now >= mNextCommand) {
            mNextCommand = now + COMMAND_INTERVAL;
        }
    }

    std::string Outcome() const {
        if (!mStartedAt) {
            return fmt::format("not started: match {}, {} of 2 tickets", Tally(mCrowd, mMatches), mTickets.size());
        }
        const double seconds = Now() - *mStartedAt;
        int32_t commands = 0;
        int32_t open = 0;
        for (const int32_t link : mBattleLinks) {
            commands += static_cast<int32_t>(mSeats[link].Commands.size());
            open += mCrowd[link].IsClosed ? 0 : 1;
        }
        return fmt::format(
            "started {:.2f} s after asking; {:.1f} frames a second to each seat over {:.0f} s, {} of "
            "{} commands relayed to both, {} of 2 seats still open",
            *mStartedAt - mAskedAt, (Frames() - mFramesAtStart) / 2 / seconds, seconds, commands / 2, mSent, open);
    }

private:
    static constexpr double COMMAND_INTERVAL = 0.5;

    double Frames() const {
        double frames = 0;
        for (const int32_t link : mBattleLinks) {
            frames += mSeats[link].Frames;
        }
        return frames;
    }

    LinkCrowd& mCrowd;
    std::vector<Seat>& mSeats;
    std::vector<int32_t> mGameLinks;
    std::vector<Ask> mMatches;
    double mAskedAt = 0;
    std::map<int32_t, int32_t> mSeatOf;
    /// By seat.
    std::map<int32_t, int64_t> mTickets;
    std::vector<int32_t> mBattleLinks;
    std::optional<double> mStartedAt;
    double mFramesAtStart = 0;
    double mNextCommand = 0;
    int32_t mSent = 0;
};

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
    const double floodSeconds = isQuick ? 15 : 60;
    const double afterSeconds = isQuick ? 10 : 30;
    constexpr double DUEL_AFTER_SECONDS = 5;
    constexpr double SAMPLE_SECONDS = 0.25;

    LinkCrowd crowd;
    // Room for every link that the figure opens, since the handler keeps a reference into it.
    constexpr int32_t DUEL_LINKS = 4;
    std::vector<Seat> seats(static_cast<size_t>(rooms + DUEL_LINKS));
    ListenAsSeats(crowd, seats);
    Line("rooms asked for", fmt::format("{} from {} hosts", rooms, rooms / ROOMS_PER_HOST));
    const std::vector<int32_t> greedy = SeatInRooms(crowd, server, seats, rooms, 1, ROOMS_PER_HOST);

    const NetPayload command = LargestCommand();
    NetPayload burst;
    for (int32_t count = 0; count < Game::Room::MAX_COMMANDS_PER_SEAT_AND_FRAME; ++count) {
        const NetPayload frame = LinkCrowd::Frame(false, 0, Game::CommandId(ECmd::Command), command);
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    const auto commands = std::make_shared<const NetPayload>(std::move(burst));
    for (const int32_t link : greedy) {
        crowd.StopReading(link);
    }

    std::optional<HonestDuel> duel;
    const auto seatPushes = crowd.OnPush;
    crowd.OnPush = [&](int32_t link, int32_t cmd, std::span<const uint8_t> payload) {
        if (!duel || !duel->Hear(link, cmd, payload)) {
            seatPushes(link, cmd, payload);
        }
    };

    const int64_t logBefore = server.LogBytes();
    const double since = Now();
    const double interval = std::chrono::duration<double>(Game::Room::FRAME_INTERVAL).count();
    double nextBurst = since;
    double nextSample = since;
    double mostDuring = 0;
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
            if (now >= nextSample) {
                mostDuring = std::max(mostDuring, server.ReadMemory().Resident);
                nextSample += SAMPLE_SECONDS;
            }
            if (!firstClosed && CountClosed(crowd, greedy) > 0) {
                firstClosed = now - since;
            }
            return now - since >= floodSeconds;
        },
        floodSeconds + 1);
    const size_t closedByServer = CountClosed(crowd, greedy);
    Line(fmt::format("server memory over {:.0f} s of flood: most sampled, peak", floodSeconds),
         fmt::format("{:.0f} MB, {:.0f} MB (before: {:.0f} MB)", mostDuring, server.ReadMemory().Peak,
                     figure.Before().Resident));
    Line("greedy seats closed by the server meanwhile",
         firstClosed ? fmt::format("{} of {}, the first after {:.1f} s", closedByServer, greedy.size(), *firstClosed)
                     : fmt::format("none of {}", greedy.size()));
    Line("the matched duel meanwhile", duel ? duel->Outcome() : "not asked for");
    Line("the server's log meanwhile",
         fmt::format("{} bytes; last line: {}", server.LogBytes() - logBefore, server.LastLogLine()));

    for (const int32_t link : greedy) {
        crowd.Close(link);
    }
    const auto afterwards = [&](std::string_view when) {
        const double resident = server.ReadMemory().Resident;
        Line(fmt::format("server memory {:.0f} s after {}", afterSeconds, when),
             fmt::format("{:.0f} MB, {:+.0f} MB from before", resident, resident - figure.Before().Resident));
    };
    crowd.PumpFor(afterSeconds);
    afterwards("the greedy seats have gone");
    // A room that has started waits for a rejoin once its players have gone.
    constexpr double ROOMS_NOTICE_SECONDS = 2;
    crowd.PumpFor(std::chrono::duration<double>(Game::Room::PATIENCE).count() + ROOMS_NOTICE_SECONDS);
    afterwards("their rooms have gone too");
}

/// The first field of the record claims more bytes than its value takes: a reader that gets past it logs a position
/// error, and one that checks refuses the record.
NetPayload WithLongerFirstField(NetPayload record) {
    constexpr uint16_t EXTRA = 4;
    Quarn::ByteStream stream(record);
    const auto recordLength = stream.Read<int32_t>();
    stream.ReadVInt();
    const int32_t fieldHead = stream.Position;
    const auto fieldLength = stream.Read<uint16_t>();
    const int32_t fieldEnd = stream.Position + fieldLength;

    Quarn::ByteStream damaged;
    damaged.Push<int32_t>(recordLength + EXTRA);
    damaged.CopyFrom(std::span(record).subspan(sizeof(int32_t), fieldHead - sizeof(int32_t)));
    damaged.Push<uint16_t>(fieldLength + EXTRA);
    damaged.CopyFrom(std::span(record).subspan(fieldHead + sizeof(uint16_t), fieldLength));
    damaged.CopyFrom(NetPayload(EXTRA));
    damaged.CopyFrom(std::span(record).subspan(fieldEnd));
    return damaged.ToArray();
}

void MeasureLogFlood() {
    const BenchServer server({});
    const Figure figure("20,000 damaged Login frames from one link before any login", server);
    constexpr int32_t FRAMES = 20'000;
    constexpr int32_t FRAMES_PER_BATCH = 1000;
    constexpr double LOG_FLUSH_SECONDS = 1.5;
    LinkCrowd crowd;
    const int32_t link = OpenLinks(crowd, server.Port(), 1).front();
    const NetPayload damaged = WithLongerFirstField(NoSuchToken());
    const int64_t logBefore = server.LogBytes();
    const double since = Now();
    std::vector<Ask> asks;
    for (int32_t batch = 0; batch < FRAMES / FRAMES_PER_BATCH; ++batch) {
        for (int32_t frame = 0; frame < FRAMES_PER_BATCH; ++frame) {
            asks.push_back(Request(crowd, link, LoginCommand(), damaged));
        }
        AwaitAll(crowd, asks, ANSWER_SECONDS);
    }
    const double seconds = Now() - since;
    crowd.PumpFor(LOG_FLUSH_SECONDS);
    const int64_t bytes = server.LogBytes() - logBefore;
    Line("the answers", Tally(crowd, asks));
    Line("log written",
         fmt::format("{} bytes, {:.1f} a frame, {:.2f} MB a second over {:.1f} s", bytes,
                     static_cast<double>(bytes) / FRAMES, static_cast<double>(bytes) / MEGABYTE / seconds, seconds));
    Line("its last line", server.LastLogLine());
}

/// A link that goes with its replies unread sends the peer a reset, after which every write to it fails.
void Reset(LinkCrowd& crowd, int32_t link) {
    const linger abort{.l_onoff = 1, .l_linger = 0};
    setsockopt(crowd[link].Descriptor, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    crowd.Close(link);
}

/// What the log has grown by since it held `before` bytes, for each of the links that caused it, and its last line.
void TellLog(std::string_view what, const BenchServer& server, int64_t before, size_t links) {
    const int64_t bytes = server.LogBytes() - before;
    Line(what, fmt::format("{} bytes, {:.1f} a link", bytes, static_cast<double>(bytes) / static_cast<double>(links)));
    Line("its last line", server.LastLogLine());
}

void MeasureLogResets() {
    const BenchServer server({.IsSdkLoginAllowed = true});
    const int32_t count = Scaled(50, 10);
    constexpr int32_t REQUESTS = 3000;
    // Time enough for every link to close, which it does only once the server has read all that it sent.
    constexpr double FAILING_SECONDS = 15;
    const Figure figure(fmt::format("{} logged-in links that each sent {} requests and reset", count, REQUESTS),
                        server);
    LinkCrowd crowd;
    const std::vector<int32_t> links = LoggedInLinks(crowd, server, count);
    // The login had the sequence number 0.
    NetPayload batch;
    for (int32_t seq = 1; seq <= REQUESTS; ++seq) {
        const NetPayload frame = LinkCrowd::Frame(true, seq, UNKNOWN_COMMAND, {});
        batch.insert(batch.end(), frame.begin(), frame.end());
    }
    const auto requests = std::make_shared<const NetPayload>(std::move(batch));
    const int64_t logBefore = server.LogBytes();
    for (const int32_t link : links) {
        crowd.StopReading(link);
        crowd.SendBytes(link, requests);
    }
    crowd.PumpUntil([&] { return std::ranges::all_of(links, [&](int32_t link) { return crowd.IsFlushed(link); }); },
                    ANSWER_SECONDS);
    for (const int32_t link : links) {
        Reset(crowd, link);
    }
    crowd.PumpFor(FAILING_SECONDS);
    Line(fmt::format("links logged in, of {}", count), fmt::format("{}", links.size()));
    TellLog("log written from the first request on", server, logBefore, links.size());
}

/// Rooms go on pushing frames to seats that have gone, until the server learns that they have.
void MeasureLogOfSeatsGone() {
    const BenchServer server({});
    const int32_t rooms = Scaled(200, 40);
    constexpr int32_t COMMANDS_PER_BURST = 16;
    constexpr double FLOOD_SECONDS = 5;
    // Time enough for every link to close, which it does only once the server has read all that it sent.
    constexpr double FAILING_SECONDS = 30;
    const Figure figure(fmt::format("{} one-seat rooms whose seats send commands unread and reset", rooms), server);
    LinkCrowd crowd;
    std::vector<Seat> seats(rooms);
    ListenAsSeats(crowd, seats);
    const std::vector<int32_t> started = SeatInRooms(crowd, server, seats, rooms, 1);
    const auto commands = CommandsOfSeatZero(COMMANDS_PER_BURST);
    for (const int32_t link : started) {
        crowd.StopReading(link);
    }
    crowd.PumpUntil(
        [&] {
            for (const int32_t link : started) {
                if (crowd.IsFlushed(link)) {
                    crowd.SendBytes(link, commands);
                }
            }
            return false;
        },
        FLOOD_SECONDS);
    const int64_t logBefore = server.LogBytes();
    for (const int32_t link : started) {
        Reset(crowd, link);
    }
    crowd.PumpFor(FAILING_SECONDS);
    TellLog(fmt::format("log written in the {:.0f} s after the reset", FAILING_SECONDS), server, logBefore,
            started.size());
}

/// Short links from one host, each with a few damaged requests: no link says much, but all of them together might.
void MeasureLogOfOneAddress() {
    const BenchServer server({});
    const int32_t count = Scaled(3000, 600);
    constexpr int32_t DAMAGED_PER_LINK = 11;
    // Well under the links that one address may hold at once, since the server learns of a close a little later.
    constexpr int32_t AT_ONCE = 16;
    constexpr int32_t HOST = 0;
    constexpr double LOG_FLUSH_SECONDS = 1.5;
    const Figure figure(fmt::format("{} short links from one address, {} at once, each with {} damaged Logins", count,
                                    AT_ONCE, DAMAGED_PER_LINK),
                        server);
    LinkCrowd crowd;
    const NetPayload damaged = WithLongerFirstField(NoSuchToken());
    const int64_t logBefore = server.LogBytes();
    const double since = Now();
    std::vector<Ask> all;
    for (int32_t opened = 0; opened < count; opened += AT_ONCE) {
        std::vector<int32_t> wave;
        for (int32_t link = opened; link < std::min(count, opened + AT_ONCE); ++link) {
            wave.push_back(crowd.Open(server.Port(), HOST));
        }
        std::vector<Ask> asks;
        for (const int32_t link : wave) {
            for (int32_t request = 0; request < DAMAGED_PER_LINK; ++request) {
                asks.push_back(Request(crowd, link, LoginCommand(), damaged));
            }
        }
        AwaitAll(crowd, asks, ANSWER_SECONDS);
        for (const int32_t link : wave) {
            crowd.Close(link);
        }
        all.insert(all.end(), asks.begin(), asks.end());
    }
    const double seconds = Now() - since;
    crowd.PumpFor(LOG_FLUSH_SECONDS);
    Line("the answers", Tally(crowd, all));
    TellLog(fmt::format("log written over {:.1f} s", seconds), server, logBefore, count);
}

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
                    for (const int32_t closing : isQuick ? std::vector{300} : std::vector{300, 500}) {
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
};

/// Room for thousands of links on this side; the server gets as many.
void RaiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace

/// With names, only those figures run; `--quick` takes smaller counts and shorter times.
int main(int argc, char** argv) {
    std::vector<std::string_view> chosen;
    for (const std::string_view argument : std::span(argv + 1, argc - 1)) {
        if (argument == "--quick") {
            isQuick = true;
        } else if (!argument.starts_with("--benchmark")) {
            chosen.push_back(argument);
        }
    }
    for (const std::string_view name : chosen) {
        if (std::ranges::find(MEASUREMENTS, name, &Measurement::Name) == MEASUREMENTS.end()) {
            fmt::print(stderr, "server_bench: no figure is called {}\n", name);
            return EXIT_FAILURE;
        }
    }
    RaiseDescriptorLimit();
    Battle::RegisterBattleTypes();
    Game::RegisterProtocolTypes();
    const double start = Now();
    for (const Measurement& measurement : MEASUREMENTS) {
        if (chosen.empty() || std::ranges::find(chosen, measurement.Name) != chosen.end()) {
            measurement.Run();
        }
    }
    fmt::print("\nall figures in {:.0f} s\n", Now() - start);
    return EXIT_SUCCESS;
}
