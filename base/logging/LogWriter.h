#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/logging/FDebug.h"
#include "base/time/FTime.h"
#include "base/time/PeriodicTimer.h"

namespace Quarn {

/// While it lives, appends every log line to one of two daily files: "error-2024-03-05.log" for errors and
/// "print-2024-03-05.log" for the rest. An error takes both files to the disk at once; other lines get there within a
/// second. Any thread may log and flush.
class LogWriter {
public:
    enum class EType : uint8_t { None = 0, Print = 1, Error = 2, Both = 3 };

    static constexpr size_t PRINT_BUFFER_SIZE = 20480;
    static constexpr size_t ERROR_BUFFER_SIZE = 4096;

    using Clock = Delegate<FDate()>;

    /// The files lie in the folder "<name>-logs" of `baseDirectory`. With `catchUnhandledException`, an exception that
    /// ends the process is logged first.
    LogWriter(std::string_view name, std::string_view baseDirectory, bool catchUnhandledException = false,
              const Clock& clock = &FTime::Now);
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    const std::string& DirectoryPath() const { return mDirectoryPath; }

    /// Opens the files of `type` if need be. After a failure it reopens them and tries once more, then throws.
    void Flush(EType type, bool toDisk);

    /// Stops listening and closes the files. The destructor does it too.
    void Dispose();

    static std::string DateToFileName(const FDate& date) { return date.ToString("yyyy-MM-dd"); }

private:
    struct LogFile {
        LogFile(std::string_view kind, size_t bufferSize) : Kind(kind), Buffer(bufferSize) {}
        LogFile(const LogFile&) = delete;
        LogFile& operator=(const LogFile&) = delete;
        ~LogFile() { Close(); }

        void Close();

        std::string_view Kind;
        std::vector<char> Buffer;
        std::FILE* Stream = nullptr;
    };

    void OnLogOutputEvent(FDebug::ELevel level, std::string_view text);
    void OnTimer();

    // These need `mLock` held.
    void Update();
    void FlushWithRetry(EType type, bool toDisk);
    void FlushFiles(EType type, bool toDisk);
    void FlushFile(LogFile& file, bool toDisk);
    std::FILE* CheckStream(LogFile& file);
    void CloseFiles();

    std::string mDirectoryPath;
    Clock mClock;

    std::mutex mLock;
    LogFile mErrorFile{"error", ERROR_BUFFER_SIZE};
    LogFile mPrintFile{"print", PRINT_BUFFER_SIZE};
    /// The date in the names of the open files.
    std::string mDay;
    /// The print file has lines that are not on the disk yet.
    bool mIsDirty = false;

    PeriodicTimer mTimer;
};

} // namespace Quarn
