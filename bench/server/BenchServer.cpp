/*
 * Runs the server as a child process, follows its output and reads its memory and state from
 * /proc. The constructor takes the first line itself to learn the ports, and only then starts the
 * thread that reads the rest, so the two never compete for a line. That thread shares the last
 * line with callers under a lock.
 */
#include "bench/server/BenchServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>

#include <fmt/core.h>
#include <sys/resource.h>

#include "base/Errors.h"

namespace Bench {

namespace {

constexpr auto IDLE_READ_PAUSE = std::chrono::milliseconds(10);
// The kernel's kB are 1024 bytes, while a megabyte here is 1,000,000, which makes 976.5625 to one:
// 2048 kB become about 2.1 MB.
constexpr double KIBIBYTES_PER_MEGABYTE = 1e6 / 1024;

/// Under prlimit, which sets the limit and then becomes the server, so that the id stays the server's.
std::vector<std::string> CommandOf(const BenchServer::Options& options, const std::string& data) {
    rlimit own{};
    getrlimit(RLIMIT_NOFILE, &own);
    // Without a positive count the server gets this process's hard limit. The number goes in as
    // both soft and hard limit, so 4096 gives "--nofile=4096:4096".
    const auto descriptors = options.Descriptors > 0 ? options.Descriptors : static_cast<int64_t>(own.rlim_max);
    std::vector<std::string> command{"/usr/bin/prlimit",
                                     fmt::format("--nofile={0}:{0}", descriptors),
                                     "--",
                                     SERVER_PROGRAM,
                                     "--data",
                                     data,
                                     "--port=0",
                                     "--battle-port=0",
                                     "--listen=127.0.0.1"};
    if (options.IsSdkLoginAllowed) {
        command.emplace_back("--allow-sdk-login");
    }
    return command;
}

} // namespace

// Members are initialised in the order of their declaration, so mData must stay declared before
// mProcess, and mProcess before mId.
BenchServer::BenchServer(const Options& options) : mProcess(CommandOf(options, mData.Path())), mId(mProcess.Id()) {
    const std::string first = mProcess.ReadLine();
    const size_t ports = first.find(": ");
    // Whatever stands before the first ": " is skipped. Both numbers must be read, or the line
    // counts as a failed start and goes into the error.
    if (ports == std::string::npos ||
        std::sscanf(first.c_str() + ports, ": game port %d, battle port %d", &mPort, &mBattlePort) != 2) {
        throw Quarn::IOError("the server did not start: " + first);
    }
    mLogReader = std::jthread([this](const std::stop_token& stop) { ReadLog(stop); });
}

BenchServer::~BenchServer() {
    // Killing comes first because it ends the output, which frees a reader waiting in ReadLine.
    // Otherwise the join could wait for a line that never comes.
    mProcess.Kill();
    mLogReader.request_stop();
    mLogReader.join();
}

/// An empty line is also what the end of the output gives, once the server has gone.
void BenchServer::ReadLog(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        std::string line = mProcess.ReadLine();
        if (line.empty() && !IsRunning()) {
            std::this_thread::sleep_for(IDLE_READ_PAUSE);
            continue;
        }
        // The one added stands for the line break, so a line of 40 characters counts 41 and a
        // blank one counts 1.
        mLogBytes += static_cast<int64_t>(line.size()) + 1;
        if (!line.empty()) {
            const std::scoped_lock lock(mLastLineLock);
            mLastLine = std::move(line);
        }
    }
}

std::string BenchServer::LastLogLine() const {
    const std::scoped_lock lock(mLastLineLock);
    return mLastLine;
}

BenchServer::Memory BenchServer::ReadMemory() const {
    Memory memory;
    std::ifstream status(fmt::format("/proc/{}/status", mId));
    // The file is read word by word, and units or other keys just pass by. A value that isn't
    // found keeps what Memory starts with.
    for (std::string key; status >> key;) {
        double kibibytes = 0;
        if (key == "VmRSS:" && status >> kibibytes) {
            memory.Resident = kibibytes / KIBIBYTES_PER_MEGABYTE;
        } else if (key == "VmHWM:" && status >> kibibytes) {
            memory.Peak = kibibytes / KIBIBYTES_PER_MEGABYTE;
        }
    }
    return memory;
}

bool BenchServer::IsRunning() const {
    std::ifstream stat(fmt::format("/proc/{}/stat", mId));
    std::string id;
    std::string name;
    char state = 0;
    // Once the process is gone the file can't be read and the answer is false. State Z is a
    // process that has exited but hasn't been waited for, so it doesn't count as running either.
    return stat >> id >> name >> state && state != 'Z';
}

} // namespace Bench
