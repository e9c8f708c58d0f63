#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

namespace Bench {

/// The release server as a program of its own, on free ports of 127.0.0.1 with a new data folder, as someone would run
/// it for play across machines. Its log is read as it comes, so that a full pipe never holds it up, and counted.
class BenchServer {
public:
    struct Options {
        /// The descriptors that the server may hold, its own included; 0 for as many as this process may.
        int64_t Descriptors = 0;
        bool IsSdkLoginAllowed = false;
    };

    /// Megabytes from /proc: what the server holds now, and the most it has held.
    struct Memory {
        double Resident = 0;
        double Peak = 0;
    };

    explicit BenchServer(const Options& options);
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;
    ~BenchServer();

    int32_t Port() const { return mPort; }
    int32_t BattlePort() const { return mBattlePort; }

    Memory ReadMemory() const;
    /// Whether the process is still there and not a zombie.
    bool IsRunning() const;
    /// What the log has grown by since the server listened, and its last line that is not empty.
    int64_t LogBytes() const { return mLogBytes; }
    std::string LastLogLine() const;

private:
    void ReadLog(const std::stop_token& stop);

    Testing::TempDirectory mData;
    Testing::ChildProcess mProcess;
    /// Kept apart from the process, which forgets it when it is killed while the log is still read.
    const int mId;
    int32_t mPort = 0;
    int32_t mBattlePort = 0;
    std::atomic<int64_t> mLogBytes = 0;
    mutable std::mutex mLastLineLock;
    std::string mLastLine;
    std::jthread mLogReader;
};

} // namespace Bench
