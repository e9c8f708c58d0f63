// The plumbing that every figure shares: asking and awaiting, tallying the answers, logging in and seating.

#include "bench/server/Figures.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <fmt/core.h>

#include "battle/commands/BattleCommander.h"
#include "protocol/account/PlayerData.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/messages/BattleServerProto.h"
#include "protocol/messages/CommandId.h"
#include "protocol/messages/FrameMessage.h"
#include "protocol/messages/UserProto.h"
#include "server/game/AccountRules.h"

namespace Bench {

using ECmd = Game::BattleServerProto::ECmd;

namespace {

bool isQuick = false;

} // namespace

bool IsQuick() {
    return isQuick;
}

void SetQuick(bool quick) {
    isQuick = quick;
}

int32_t Scaled(int32_t count, int32_t quickCount) {
    return IsQuick() ? quickCount : count;
}

void Line(std::string_view what, const std::string& value) {
    fmt::print("  {:<66}{}\n", what, value);
}

Figure::Figure(std::string_view title, const BenchServer& server) : mServer(server), mBefore(server.ReadMemory()) {
    fmt::print("\n-- {}\n", title);
}

Figure::~Figure() {
    const BenchServer::Memory after = mServer.ReadMemory();
    Line("server memory (resident, peak) before -> after",
         fmt::format("{:.1f}, {:.1f} -> {:.1f}, {:.1f} MB{}", mBefore.Resident, mBefore.Peak, after.Resident,
                     after.Peak, mServer.IsRunning() ? "" : " (the server has ended)"));
    std::fflush(stdout);
}

void MemorySampler::Sample() {
    constexpr double SAMPLE_SECONDS = 0.25;
    const double now = Now();
    if (now >= mNext) {
        mMost = std::max(mMost, mServer.ReadMemory().Resident);
        mNext = now + SAMPLE_SECONDS;
    }
}

void MemorySampler::Tell(std::string_view what, const Figure& figure) const {
    Line(what, fmt::format("{:.0f} MB, {:.0f} MB (before: {:.0f} MB)", mMost, mServer.ReadMemory().Peak,
                           figure.Before().Resident));
}

void TellMemoryAfter(const BenchServer& server, const Figure& figure, double seconds, std::string_view when) {
    const double resident = server.ReadMemory().Resident;
    Line(fmt::format("server memory {:.0f} s after {}", seconds, when),
         fmt::format("{:.0f} MB, {:+.0f} MB from before", resident, resident - figure.Before().Resident));
}

void TellLogSince(const BenchServer& server, int64_t before) {
    Line("the server's log meanwhile",
         fmt::format("{} bytes; last line: {}", server.LogBytes() - before, server.LastLogLine()));
}

Ask Request(LinkCrowd& crowd, int32_t link, int32_t cmd, std::span<const uint8_t> payload) {
    const double sentAt = Now();
    return {.Link = link, .Seq = crowd.Request(link, cmd, payload), .SentAt = sentAt};
}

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

std::vector<int32_t> OpenLinks(LinkCrowd& crowd, int32_t port, int32_t count, int32_t linksPerHost) {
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

NetPayload LoginOf(std::string name, std::string password, std::string token) {
    const Game::UserProto::Login login{
        .Username = std::move(name), .Password = std::move(password), .Token = std::move(token)};
    return Quarn::DataSerializer::Serialize(login).ToArray();
}

int32_t LoginCommand() {
    return Game::CommandId<Game::UserProto::Login>();
}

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

NetPayload SdkLoginOf(int32_t link) {
    const Game::UserProto::SdkLogin login{.UserId = fmt::format("player-{}", link), .Name = fmt::format("P{}", link)};
    return Quarn::DataSerializer::Serialize(login).ToArray();
}

std::vector<int32_t> OpenInWaves(LinkCrowd& crowd, int32_t port, int32_t count, int32_t linksPerHost) {
    std::vector<int32_t> links;
    for (int32_t opened = 0; opened < count; opened += LINKS_A_WAVE) {
        const std::vector<int32_t> wave = OpenLinks(crowd, port, std::min(LINKS_A_WAVE, count - opened), linksPerHost);
        links.insert(links.end(), wave.begin(), wave.end());
    }
    return links;
}

std::vector<int32_t> LoggedInLinks(LinkCrowd& crowd, const BenchServer& server, int32_t count, int32_t linksPerHost) {
    std::vector<Ask> logins;
    for (int32_t opened = 0; opened < count; opened += LINKS_A_WAVE) {
        std::vector<Ask> wave;
        for (const int32_t link :
             OpenLinks(crowd, server.Port(), std::min(LINKS_A_WAVE, count - opened), linksPerHost)) {
            wave.push_back(Request(crowd, link, Game::CommandId<Game::UserProto::SdkLogin>(), SdkLoginOf(link)));
        }
        AwaitAll(crowd, wave, ANSWER_SECONDS);
        logins.insert(logins.end(), wave.begin(), wave.end());
    }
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

std::shared_ptr<const NetPayload> CommandsOfSeatZero(int32_t count) {
    NetPayload burst;
    for (int32_t command = 0; command < count; ++command) {
        const NetPayload frame = LinkCrowd::Frame(false, 0, Game::CommandId(ECmd::Command), BuyCommand(0, command));
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    return std::make_shared<const NetPayload>(std::move(burst));
}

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

std::vector<Account> MakeAccounts(LinkCrowd& crowd, int32_t port, int32_t count, std::string_view prefix) {
    std::vector<Ask> registrations;
    std::vector<Account> asked;
    for (const int32_t link : OpenLinks(crowd, port, count)) {
        asked.push_back({fmt::format("{}{}", prefix, link), fmt::format("password {}", link)});
        registrations.push_back(LogIn(crowd, link, asked.back().Name, asked.back().Password));
    }
    AwaitAll(crowd, registrations, ANSWER_SECONDS);
    std::vector<Account> accounts;
    for (size_t index = 0; index < asked.size(); ++index) {
        const Ask& registration = registrations[index];
        if (registration.IsSuccess()) {
            const auto player = LinkCrowd::Decoded<std::optional<Game::PlayerData>>(registration.Reply->Payload).Data;
            accounts.push_back({asked[index].Name, asked[index].Password, player ? player->Token : ""});
        }
        crowd.Close(registration.Link);
    }
    return accounts;
}

std::vector<NetPayload> RegistrationsOf(int32_t count, std::string_view prefix) {
    std::vector<NetPayload> logins;
    for (int32_t player = 0; player < count; ++player) {
        logins.push_back(LoginOf(fmt::format("{}{}", prefix, player), "an honest password"));
    }
    return logins;
}

std::vector<NetPayload> PasswordLoginsOf(const std::vector<Account>& accounts) {
    std::vector<NetPayload> logins;
    for (const Account& account : accounts) {
        logins.push_back(LoginOf(account.Name, account.Password));
    }
    return logins;
}

std::vector<NetPayload> TokenLoginsOf(const std::vector<Account>& accounts) {
    std::vector<NetPayload> logins;
    for (const Account& account : accounts) {
        logins.push_back(LoginOf({}, {}, account.Token));
    }
    return logins;
}

std::string Newcomers(LinkCrowd& crowd, int32_t port, const std::vector<NetPayload>& logins, double aimSeconds,
                      const std::function<void()>& meanwhile) {
    // Well past the aim, so that a slow answer tells from none.
    constexpr double PATIENCE_SECONDS = 10;
    std::vector<Ask> asks;
    for (const NetPayload& login : logins) {
        asks.push_back(Request(crowd, crowd.Open(port), LoginCommand(), login));
    }
    crowd.PumpUntil(
        [&] {
            meanwhile();
            return std::ranges::all_of(asks, [&](Ask& ask) { return IsSettled(crowd, ask); });
        },
        PATIENCE_SECONDS);
    const auto inTime =
        std::ranges::count_if(asks, [&](const Ask& ask) { return ask.IsSuccess() && ask.Seconds() <= aimSeconds; });
    double slowest = 0;
    for (const Ask& ask : asks) {
        slowest = std::max(slowest, ask.IsSuccess() ? ask.Seconds() : 0);
    }
    const std::string slowestText =
        slowest > 0 ? fmt::format("the slowest success after {:.2f} s", slowest) : std::string("none succeeded");
    return fmt::format("{} of {} within {:.0f} s, {}; all: {}", inTime, asks.size(), aimSeconds, slowestText,
                       Tally(crowd, asks));
}

ReturningLinks::ReturningLinks(LinkCrowd& crowd, int32_t port, int32_t hosts, int32_t linksPerHost, OpenHandler onOpen)
    : mCrowd(crowd),
      mPort(port),
      mLinksPerHost(linksPerHost),
      mFirstHost(crowd.Size()),
      mSince(Now()),
      mOnOpen(std::move(onOpen)) {
    for (int32_t host = 0; host < hosts; ++host) {
        for (int32_t link = 0; link < linksPerHost; ++link) {
            mLinks.push_back(crowd.Open(port, mFirstHost + host));
            if (mOnOpen) {
                mOnOpen(mLinks.size() - 1, mLinks.back());
            }
        }
    }
}

void ReturningLinks::Keep() {
    for (size_t slot = 0; slot < mLinks.size(); ++slot) {
        if (mCrowd[mLinks[slot]].IsClosed) {
            mLinks[slot] = mCrowd.Open(mPort, mFirstHost + static_cast<int32_t>(slot) / mLinksPerHost);
            ++mReopened;
            if (mOnOpen) {
                mOnOpen(slot, mLinks[slot]);
            }
        }
    }
}

void ReturningLinks::Tell() const {
    constexpr double SECONDS_PER_MINUTE = 60;
    Line("silent links reopened a minute",
         fmt::format("{:.0f}; {} connected at the end", mReopened * SECONDS_PER_MINUTE / (Now() - mSince),
                     std::ranges::count_if(
                         mLinks, [&](int32_t link) { return mCrowd[link].IsConnected && !mCrowd[link].IsClosed; })));
}

RequestFlood::RequestFlood(LinkCrowd& crowd, int32_t port, Options options)
    : mCrowd(crowd), mPort(port), mOptions(std::move(options)) {}

void RequestFlood::Add(int32_t link, int32_t host) {
    // A logged-in link's login had the sequence number 0.
    mSlots.push_back({.Link = link, .Host = host, .Account = link, .NextSeq = mOptions.IsLoggedIn ? 1 : 0});
}

void RequestFlood::Open(int32_t count, int32_t linksPerHost) {
    const int32_t firstHost = mCrowd.Size();
    for (int32_t link = 0; link < count; ++link) {
        const int32_t host = firstHost + link / linksPerHost;
        const int32_t opened = mCrowd.Open(mPort, host);
        mSlots.push_back({.Link = opened, .Host = host, .Account = opened});
        if (mOptions.IsLoggedIn) {
            Slot& slot = mSlots.back();
            mCrowd.Request(opened, Game::CommandId<Game::UserProto::SdkLogin>(), SdkLoginOf(slot.Account));
            slot.NextSeq = 1;
        }
    }
}

/// Each request is refused with a reply, which nobody waits for.
std::shared_ptr<const NetPayload> RequestFlood::BatchOf(Slot& slot) {
    constexpr int32_t ROUNDS_PER_BATCH = 20;
    NetPayload batch;
    for (int32_t round = 0; round < ROUNDS_PER_BATCH; ++round) {
        for (const int32_t size : mOptions.BodySizes) {
            const NetPayload frame = LinkCrowd::Frame(true, slot.NextSeq++, UNKNOWN_COMMAND, NetPayload(size));
            batch.insert(batch.end(), frame.begin(), frame.end());
            ++mRequests;
        }
    }
    return std::make_shared<const NetPayload>(std::move(batch));
}

void RequestFlood::Keep() {
    for (Slot& slot : mSlots) {
        if (mCrowd[slot.Link].IsClosed && mOptions.IsReopened) {
            slot.Link = mCrowd.Open(mPort, slot.Host);
            slot.NextSeq = 0;
            ++mReopened;
            if (mOptions.IsLoggedIn) {
                mCrowd.Request(slot.Link, Game::CommandId<Game::UserProto::SdkLogin>(), SdkLoginOf(slot.Account));
                slot.NextSeq = 1;
            }
        }
        if (!mCrowd[slot.Link].IsClosed && mCrowd.IsFlushed(slot.Link)) {
            mCrowd.SendBytes(slot.Link, BatchOf(slot));
        }
    }
}

void RequestFlood::CloseAll() {
    for (const Slot& slot : mSlots) {
        mCrowd.Close(slot.Link);
    }
}

std::vector<int32_t> RequestFlood::Links() const {
    std::vector<int32_t> links;
    for (const Slot& slot : mSlots) {
        links.push_back(slot.Link);
    }
    return links;
}

std::string RequestFlood::Summary(double seconds) const {
    const auto open = std::ranges::count_if(mSlots, [&](const Slot& slot) { return !mCrowd[slot.Link].IsClosed; });
    return fmt::format("{:.0f} requests a second; {} links closed by the server and opened again; {} of {} open now",
                       static_cast<double>(mRequests) / seconds, mReopened, open, mSlots.size());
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

void ListenAsSeats(LinkCrowd& crowd, std::vector<Seat>& seats) {
    crowd.OnPush = [&](int32_t link, int32_t cmd, std::span<const uint8_t> payload) {
        seats.resize(std::max(seats.size(), static_cast<size_t>(link) + 1));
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

std::vector<int32_t> SeatInRooms(LinkCrowd& crowd, const BenchServer& server, const std::vector<Seat>& seats,
                                 int32_t rooms, uint8_t players, int32_t linksPerHost) {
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

HonestDuels::HonestDuels(LinkCrowd& crowd, const BenchServer& server, std::vector<Seat>& seats, int32_t pairs)
    : mCrowd(crowd), mSeats(seats), mAskedAt(Now()) {
    for (int32_t player = 0; player < 2 * pairs; ++player) {
        const int32_t link = crowd.Open(server.Port());
        mPlayers.push_back(
            {.Login = Request(crowd, link, Game::CommandId<Game::UserProto::SdkLogin>(), SdkLoginOf(link))});
    }
}

bool HonestDuels::Hear(int32_t link, int32_t cmd, std::span<const uint8_t> payload) {
    const auto player = std::ranges::find(mPlayers, link, [](const Player& player) { return player.Login.Link; });
    if (player == mPlayers.end()) {
        return false;
    }
    const Quarn::ExceptionCallback quiet{.Report = [](const std::string&) {}};
    if (cmd == Game::CommandId<Game::BattleProto::SCStart>()) {
        Game::BattleProto::SCStart start;
        Quarn::DataSerializer::Deserialize(start, payload, quiet);
        player->Seat = start.SelfPlayerIndex;
    } else if (cmd == Game::CommandId<Game::BattleProto::SCBattleServer>()) {
        Game::BattleProto::SCBattleServer place;
        Quarn::DataSerializer::Deserialize(place, payload, quiet);
        player->Ticket = place.BattleServer.Id;
        player->MatchedAt = Now();
    }
    return true;
}

void HonestDuels::Play(const BenchServer& server) {
    const double now = Now();
    for (Player& player : mPlayers) {
        if (!player.Match && IsSettled(mCrowd, player.Login) && player.Login.IsSuccess()) {
            const Game::BattleProto::CSMatch wish{.StartData = {.Sid = Game::AccountRules::PVP_LEVEL}};
            player.Match = Request(mCrowd, player.Login.Link, Game::CommandId<Game::BattleProto::CSMatch>(),
                                   Quarn::DataSerializer::Serialize(wish).ToArray());
        }
        if (player.Match) {
            IsSettled(mCrowd, *player.Match);
        }
        if (player.Ticket && player.BattleLink < 0) {
            player.BattleLink = mCrowd.Open(server.BattlePort());
            mSeats.resize(std::max(mSeats.size(), static_cast<size_t>(player.BattleLink) + 1));
            Request(mCrowd, player.BattleLink, Game::CommandId(ECmd::Join), JoinOf(*player.Ticket));
        }
        if (player.BattleLink < 0 || !SeatOf(player).HasStarted) {
            continue;
        }
        if (!player.StartedAt) {
            player.StartedAt = now;
            player.FramesAtStart = SeatOf(player).Frames;
        }
        if (now >= player.NextCommand) {
            mCrowd.Send(player.BattleLink, Game::CommandId(ECmd::Command), BuyCommand(player.Seat, mSent++));
            player.NextCommand = now + COMMAND_INTERVAL;
        }
    }
}

bool HonestDuels::AreAllMatched() const {
    return std::ranges::all_of(mPlayers, [](const Player& player) { return player.Ticket.has_value(); });
}

bool HonestDuels::HaveAllStarted() const {
    return std::ranges::all_of(mPlayers, [](const Player& player) { return player.StartedAt.has_value(); });
}

/// Each command is relayed to both seats of its room, so each seat should hear all that were sent in its duel.
std::string HonestDuels::Outcome() const {
    const auto pairs = static_cast<int32_t>(mPlayers.size() / 2);
    std::vector<Ask> logins;
    std::vector<Ask> matches;
    double lastMatched = 0;
    double lastStarted = 0;
    int32_t started = 0;
    int32_t heard = 0;
    int32_t open = 0;
    double framesEachSecond = 0;
    for (const Player& player : mPlayers) {
        logins.push_back(player.Login);
        if (player.Match) {
            matches.push_back(*player.Match);
        }
        lastMatched = std::max(lastMatched, player.Ticket ? player.MatchedAt - mAskedAt : 0);
        if (player.StartedAt) {
            ++started;
            lastStarted = std::max(lastStarted, *player.StartedAt - mAskedAt);
            heard += static_cast<int32_t>(SeatOf(player).Commands.size());
            open += mCrowd[player.BattleLink].IsClosed ? 0 : 1;
            framesEachSecond +=
                (SeatOf(player).Frames - player.FramesAtStart) / std::max(Now() - *player.StartedAt, 1e-3);
        }
    }
    const auto tickets =
        std::ranges::count_if(mPlayers, [](const Player& player) { return player.Ticket.has_value(); });
    if (started == 0) {
        return fmt::format("not started: login {}; match {}; {} of {} tickets", Tally(mCrowd, logins),
                           matches.empty() ? "not asked" : Tally(mCrowd, matches), tickets, mPlayers.size());
    }
    return fmt::format(
        "{} of {} seats started, the last {:.2f} s after the logins ({} of {} tickets, the last after {:.2f} s); "
        "{:.1f} "
        "frames a second to each seat, {} of {} commands relayed to both seats, {} of {} started seats still open",
        started, 2 * pairs, lastStarted, tickets, mPlayers.size(), lastMatched, framesEachSecond / started, heard / 2,
        mSent, open, started);
}

} // namespace Bench
