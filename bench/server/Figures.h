#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/server/BenchServer.h"
#include "bench/server/LinkCrowd.h"

namespace Bench {

/// No request has this number, so each is refused at once, with a reply several times its size.
constexpr int32_t UNKNOWN_COMMAND = 12345;
/// Longer than any wait the server should impose, so that a figure tells a slow answer from none.
constexpr double CONNECT_SECONDS = 10;
constexpr double ANSWER_SECONDS = 60;
constexpr double MEGABYTE = 1e6;

/// Whether the figures run with smaller counts and shorter times, for a quick look.
bool IsQuick();
void SetQuick(bool isQuick);
int32_t Scaled(int32_t count, int32_t quickCount);

/// One line of a figure: what was measured, and its value.
void Line(std::string_view what, const std::string& value);

/// One measurement, between two readings of the server's memory.
class Figure {
public:
    Figure(std::string_view title, const BenchServer& server);
    Figure(const Figure&) = delete;
    Figure& operator=(const Figure&) = delete;
    ~Figure();

    const BenchServer::Memory& Before() const { return mBefore; }

private:
    const BenchServer& mServer;
    BenchServer::Memory mBefore;
};

/// The most resident memory of the server among readings a quarter of a second apart, beside its own peak, which
/// a short spike between two readings may have set.
class MemorySampler {
public:
    explicit MemorySampler(const BenchServer& server) : mServer(server) {}

    /// Reads the server's memory if a quarter of a second has passed since the last reading.
    void Sample();
    double Most() const { return mMost; }
    /// The most sampled and the peak, beside the memory before the figure.
    void Tell(std::string_view what, const Figure& figure) const;

private:
    const BenchServer& mServer;
    double mNext = 0;
    double mMost = 0;
};

/// What the server holds now, beside what it held before the figure.
void TellMemoryAfter(const BenchServer& server, const Figure& figure, double seconds, std::string_view when);
/// What the log has grown by since it held `before` bytes, and its last line.
void TellLogSince(const BenchServer& server, int64_t before);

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

Ask Request(LinkCrowd& crowd, int32_t link, int32_t cmd, std::span<const uint8_t> payload);
/// Whether it has been answered, or will never be.
bool IsSettled(LinkCrowd& crowd, Ask& ask);
bool AwaitAll(LinkCrowd& crowd, std::vector<Ask>& asks, double seconds);
std::string Outcome(const LinkCrowd& crowd, const Ask& ask);
/// How many asks ended which way, the latest of each.
std::string Tally(const LinkCrowd& crowd, const std::vector<Ask>& asks);
/// The successes a second, and how the others ended where some did not succeed.
std::string PerSecond(const LinkCrowd& crowd, const std::vector<Ask>& asks);
size_t CountClosed(const LinkCrowd& crowd, const std::vector<int32_t>& links);

/// Each link from a host of its own, or `linksPerHost` links from each of as many new hosts as they need.
std::vector<int32_t> OpenLinks(LinkCrowd& crowd, int32_t port, int32_t count, int32_t linksPerHost = 0);

NetPayload LoginOf(std::string name, std::string password, std::string token = {});
int32_t LoginCommand();
/// A login that is refused at once, without any hashing.
NetPayload NoSuchToken();
Ask LogIn(LinkCrowd& crowd, int32_t link, const std::string& name, const std::string& password);
std::vector<Ask> LogInAll(LinkCrowd& crowd, const std::vector<int32_t>& links, std::string_view prefix);
NetPayload SdkLoginOf(int32_t link);
/// Platform logins need no hashing, so that many links get an account each in a moment.
std::vector<int32_t> LoggedInLinks(LinkCrowd& crowd, const BenchServer& server, int32_t count);
double KilobytesEach(double beforeMegabytes, double afterMegabytes, size_t count);

NetPayload BuyCommand(int32_t seat, int32_t product);
NetPayload JoinOf(int64_t ticket);
/// Frames of commands of the first seat, to be sent at once.
std::shared_ptr<const NetPayload> CommandsOfSeatZero(int32_t count);
/// The largest command that seat 0 may send, with every field at its widest.
NetPayload LargestCommand();

/// What one battle link has been told.
struct Seat {
    bool HasStarted = false;
    int32_t Frames = 0;
    /// Each relayed command, as its seat and product.
    std::vector<std::pair<int32_t, int32_t>> Commands;
};

void ListenAsSeats(LinkCrowd& crowd, std::vector<Seat>& seats);
/// Makes a room for each group of links and seats them in it; answers the links that were told of the start.
std::vector<int32_t> SeatInRooms(LinkCrowd& crowd, const BenchServer& server, const std::vector<Seat>& seats,
                                 int32_t rooms, uint8_t players, int32_t linksPerHost = 0);

/// Pairs of players who log in, ask for a match and play it on the battle port, a command each half second, as the
/// game would: whether they are matched and seated, and the frames that they are told of. Nothing waits: `Play`,
/// called as often as the crowd is pumped, takes each step once the one before has been answered.
class HonestDuels {
public:
    HonestDuels(LinkCrowd& crowd, const BenchServer& server, std::vector<Seat>& seats, int32_t pairs = 1);

    /// Takes a game link's push of its seat and battle server; answers false for every other push.
    bool Hear(int32_t link, int32_t cmd, std::span<const uint8_t> payload);
    void Play(const BenchServer& server);
    bool AreAllMatched() const;
    bool HaveAllStarted() const;
    std::string Outcome() const;

private:
    static constexpr double COMMAND_INTERVAL = 0.5;

    struct Player {
        Ask Login;
        std::optional<Ask> Match;
        int32_t Seat = 0;
        std::optional<int64_t> Ticket;
        double MatchedAt = 0;
        int32_t BattleLink = -1;
        std::optional<double> StartedAt;
        int32_t FramesAtStart = 0;
        double NextCommand = 0;
    };

    const Seat& SeatOf(const Player& player) const { return mSeats[player.BattleLink]; }

    LinkCrowd& mCrowd;
    std::vector<Seat>& mSeats;
    std::vector<Player> mPlayers;
    double mAskedAt = 0;
    int32_t mSent = 0;
};

} // namespace Bench
