#pragma once

#include <cstdint>
#include <functional>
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
/// So many links, opened at once, that the server's queue of connections holds them all; a multiple of any count of
/// links from one host.
constexpr int32_t LINKS_A_WAVE = 2048;
/// As `OpenLinks`, a wave at a time.
std::vector<int32_t> OpenInWaves(LinkCrowd& crowd, int32_t port, int32_t count, int32_t linksPerHost);
/// Platform logins need no hashing, so that many links get an account each in a moment.
std::vector<int32_t> LoggedInLinks(LinkCrowd& crowd, const BenchServer& server, int32_t count,
                                   int32_t linksPerHost = 0);
double KilobytesEach(double beforeMegabytes, double afterMegabytes, size_t count);

/// An account made before a load, which an honest player then logs in to by name or by token.
struct Account {
    std::string Name;
    std::string Password;
    std::string Token;
};

/// Registers them from addresses of their own and closes the links; answers the accounts that were made.
std::vector<Account> MakeAccounts(LinkCrowd& crowd, int32_t port, int32_t count, std::string_view prefix);
/// The first requests of honest players: registrations of new names, or logins by password or token.
std::vector<NetPayload> RegistrationsOf(int32_t count, std::string_view prefix);
std::vector<NetPayload> PasswordLoginsOf(const std::vector<Account>& accounts);
std::vector<NetPayload> TokenLoginsOf(const std::vector<Account>& accounts);
/// Honest newcomers, each from an address of its own, who send their logins at once and wait while `meanwhile` keeps
/// the load going: how many were answered Success within `aimSeconds`, the slowest, and how the others ended.
std::string Newcomers(LinkCrowd& crowd, int32_t port, const std::vector<NetPayload>& logins, double aimSeconds,
                      const std::function<void()>& meanwhile);

/// Links from a few addresses, each opened again at once from the same address when the server closes it.
class ReturningLinks {
public:
    /// Told of each link as it opens, the first time and each time after, by its place among the links.
    using OpenHandler = std::function<void(size_t slot, int32_t link)>;

    ReturningLinks(LinkCrowd& crowd, int32_t port, int32_t hosts, int32_t linksPerHost, OpenHandler onOpen = {});

    void Keep();
    const std::vector<int32_t>& Links() const { return mLinks; }
    int32_t Reopened() const { return mReopened; }
    /// How often they were opened again, and how many are connected now.
    void Tell() const;

private:
    LinkCrowd& mCrowd;
    int32_t mPort = 0;
    int32_t mLinksPerHost = 0;
    int32_t mFirstHost = 0;
    double mSince = 0;
    OpenHandler mOnOpen;
    std::vector<int32_t> mLinks;
    int32_t mReopened = 0;
};

/// Links that send requests of many sizes as fast as their sockets take them. Each may be opened again at once from
/// the same address when the server closes it; a logged-in link then sends its platform login before the flood.
class RequestFlood {
public:
    struct Options {
        std::vector<int32_t> BodySizes;
        bool IsLoggedIn = false;
        bool IsReopened = true;
    };

    RequestFlood(LinkCrowd& crowd, int32_t port, Options options);

    /// A link that is open already, from that host, past its login if it has one.
    void Add(int32_t link, int32_t host);
    /// Opens `count` links, `linksPerHost` from each of as many new hosts.
    void Open(int32_t count, int32_t linksPerHost);
    /// Sends a batch on each link whose last one has left, and opens again each link that the server has closed.
    void Keep();
    void CloseAll();

    std::vector<int32_t> Links() const;
    int64_t Requests() const { return mRequests; }
    /// The requests sent, the links opened again and those open now, over the seconds that the flood has lasted.
    std::string Summary(double seconds) const;

private:
    struct Slot {
        int32_t Link = 0;
        int32_t Host = 0;
        /// The platform account that the slot logs in to, whatever its link.
        int32_t Account = 0;
        int32_t NextSeq = 0;
    };

    std::shared_ptr<const NetPayload> BatchOf(Slot& slot);

    LinkCrowd& mCrowd;
    int32_t mPort = 0;
    Options mOptions;
    std::vector<Slot> mSlots;
    int64_t mRequests = 0;
    int32_t mReopened = 0;
};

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
