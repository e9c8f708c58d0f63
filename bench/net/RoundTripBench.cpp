#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include <benchmark/benchmark.h>
#include <sched.h>

#include "serialization/net/TcpNetServer.h"
#include "tests/support/NetLoop.h"
#include "tests/support/RawSocket.h"

namespace {

using namespace Quarn;
using Clock = std::chrono::steady_clock;
using Testing::RawSocket;

constexpr size_t PAYLOAD_SIZE = 64;
constexpr size_t HEAD_SIZE = 10;
constexpr int32_t WAIT_MILLISECONDS = 1000;
constexpr int TRIPS_PER_TURN = 100;
constexpr int TURNS = 100;
constexpr double MAX_RATIO = 3;

/// The baseline: a thread that blocks on a socket and writes back what it reads.
class BareEcho {
public:
    BareEcho()
        : mThread([peer = mListener.Accept()] {
              for (NetPayload bytes; !(bytes = peer.Receive(HEAD_SIZE + PAYLOAD_SIZE)).empty();) {
                  peer.Send(bytes);
              }
          }) {}

    ~BareEcho() { mClient.Close(); }

    void RoundTrip() const {
        mClient.Send(mFrame);
        benchmark::DoNotOptimize(mClient.Receive(mFrame.size()));
    }

private:
    NetPayload mFrame = NetPayload(HEAD_SIZE + PAYLOAD_SIZE);
    RawSocket mListener = RawSocket::Listen();
    RawSocket mClient = RawSocket::Connect(mListener.Port());
    std::jthread mThread;
};

Task<NetPayload> Echo(int32_t /*cmd*/, std::span<const uint8_t> payload, bool /*isRequest*/) {
    co_return NetPayload(payload.begin(), payload.end());
}

class EchoServer final : public TcpNetServer {
public:
    EchoServer() : TcpNetServer(0, 1, TcpListener::LOOPBACK) {}

private:
    std::shared_ptr<TcpNetClient> CreateNewClient(std::shared_ptr<TcpSocket> socket) override {
        auto client = TcpNetServer::CreateNewClient(std::move(socket));
        client->UseReceiveQueue().OnReceiveDataHandler = &Echo;
        return client;
    }
};

/// A request as the game makes it: both ends queue their messages for a loop on a thread of their own.
class LinkEcho {
public:
    LinkEcho() {
        const int32_t port = mPort.get_future().get();
        mLink.UseReceiveQueue();
        Testing::NetLoop().Await(mLink.Connect(TcpListener::LOOPBACK, port, WAIT_MILLISECONDS));
        mLink.StartReceive();
    }

    void RoundTrip() {
        const Testing::Outcome reply(mLink.Request(2, mPayload));
        while (!reply.IsDone()) {
            SynchronizationContext::Current()->WaitForWork(WAIT_MILLISECONDS);
            mLink.Update(0);
        }
        FDebug::Assert(reply.Value == mPayload, "the echo failed");
    }

private:
    void Serve(const std::stop_token& stop) {
        EchoServer server;
        mPort.set_value(server.Port());
        while (!stop.stop_requested()) {
            SynchronizationContext::Current()->WaitForWork(WAIT_MILLISECONDS);
            server.Update();
        }
    }

    NetPayload mPayload = NetPayload(PAYLOAD_SIZE);
    std::promise<int32_t> mPort;
    std::jthread mThread{[this](const std::stop_token& stop) { Serve(stop); }};
    TcpNetClient mLink;
};

template <class Peer>
double MicrosecondsPerTrip(Peer& peer) {
    const Clock::time_point start = Clock::now();
    for (int trip = 0; trip < TRIPS_PER_TURN; ++trip) {
        peer.RoundTrip();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / TRIPS_PER_TURN;
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void KeepAllThreadsOnThisCore() {
    cpu_set_t core;
    CPU_ZERO(&core);
    CPU_SET(sched_getcpu(), &core);
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        sched_setaffinity(std::stoi(thread.path().filename()), sizeof(core), &core);
    }
}

/// The two take turns, so that whatever else the machine does falls on both alike.
void RequestRoundTrip(benchmark::State& state, bool isOnOneCore) {
    if (isOnOneCore) {
        KeepAllThreadsOnThisCore();
    }
    BareEcho bare;
    LinkEcho link;
    std::vector<double> bareTimes;
    std::vector<double> linkTimes;
    for (auto _ : state) {
        bareTimes.push_back(MicrosecondsPerTrip(bare));
        linkTimes.push_back(MicrosecondsPerTrip(link));
    }
    state.counters["bare_us"] = Median(bareTimes);
    state.counters["request_us"] = Median(linkTimes);
    state.counters["ratio"] = Median(linkTimes) / Median(bareTimes);
    state.counters["ratio_limit"] = MAX_RATIO;
}

// Across cores the figure also depends on where the scheduler puts the threads: it tends to keep the two of the bare
// echo together, and waking an idle core can cost more than a whole echo. One core shows the work alone. That run comes
// last, since the threads stay where they are.
BENCHMARK_CAPTURE(RequestRoundTrip, AnyCore, false)->Iterations(TURNS)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RequestRoundTrip, OneCore, true)->Iterations(TURNS)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
