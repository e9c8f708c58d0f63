/*
 * Turns the output events of `FDebug` into lines of two buffered files, one for errors and one for
 * the rest. A line is written on the thread that logs, under `mLock`; errors are flushed to the
 * disk on the spot, while other lines set `mIsDirty` and wait for the timer. Streams open lazily
 * in `CheckStream`, so closing them is enough to make the next use reopen them, which both the
 * change of day and the retry after a failed flush rely on.
 */
#include "base/logging/LogWriter.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace Quarn {
namespace {

constexpr std::string_view LINE_ENDINGS = "\n\n";
constexpr std::chrono::seconds FLUSH_INTERVAL{1};

bool Includes(LogWriter::EType mask, LogWriter::EType type) {
    return (static_cast<uint8_t>(mask) & static_cast<uint8_t>(type)) != 0;
}

// Reads `errno`, so call it straight after the failing call, before anything else can overwrite
// it.
IOError LastError(std::string_view action, std::string_view subject) {
    return IOError(fmt::format("cannot {} log file {}: {}", action, subject, std::generic_category().message(errno)));
}

/// For failures where no caller could catch them, and the log itself is what is broken.
void ReportToConsole(const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
}

// Rethrowing is the way to reach the type of the exception. With none in flight, nothing is
// logged.
void LogCurrentException() {
    try {
        if (const std::exception_ptr current = std::current_exception()) {
            std::rethrow_exception(current);
        }
    } catch (const std::exception& error) {
        FDebug::Error(FDebug::Describe(error));
    } catch (...) {
        FDebug::Error("unknown exception");
    }
}

/// Hooks in once, however many writers ask for it.
void CatchUnhandledExceptions() {
    // The static initialiser runs once and keeps the handler that was set before, which still ends
    // the process after the logging.
    static const std::terminate_handler former = std::set_terminate([] {
        LogCurrentException();
        former();
    });
}

} // namespace

LogWriter::LogWriter(std::string_view name, std::string_view baseDirectory, bool catchUnhandledException,
                     const Clock& clock)
    : mDirectoryPath(std::filesystem::path(baseDirectory) / fmt::format("{}-logs", name)),
      mClock(clock),
      mDay(DateToFileName(clock())) {
    std::error_code error;
    std::filesystem::create_directories(mDirectoryPath, error);
    if (error) {
        throw IOError(fmt::format("cannot create {}: {}", mDirectoryPath, error.message()));
    }
    // Opens both files now, so that an unusable folder fails the constructor and not some later
    // log call.
    Flush(EType::Both, false);
    if (catchUnhandledException) {
        CatchUnhandledExceptions();
    }
    mTimer.Start([this] { OnTimer(); }, FLUSH_INTERVAL);
    // Last, so that a constructor that fails leaves no listener behind.
    FDebug::OnOutputEvent.Add({this, &LogWriter::OnLogOutputEvent});
}

LogWriter::~LogWriter() {
    try {
        Dispose();
    } catch (const std::exception& error) {
        ReportToConsole(error);
    }
}

void LogWriter::Flush(EType type, bool toDisk) {
    const std::scoped_lock lock(mLock);
    FlushWithRetry(type, toDisk);
}

void LogWriter::Dispose() {
    // The running timer marks a writer that is not yet disposed, which makes a second call do
    // nothing.
    if (!mTimer.IsRunning()) {
        return;
    }
    mTimer.Stop();
    try {
        FDebug::Print("Dispose LogWriter");
    } catch (const std::exception& error) {
        ReportToConsole(error);
    }
    // Must come before `mLock` is taken: `Remove` waits for threads inside the listener, and these
    // need that lock to finish.
    FDebug::OnOutputEvent.Remove({this, &LogWriter::OnLogOutputEvent});

    const std::scoped_lock lock(mLock);
    // Without this check the flush would open the file anew. Errors need no flush here, since each
    // one was flushed when written.
    if (mPrintFile.Stream != nullptr) {
        FlushWithRetry(EType::Print, true);
    }
    CloseFiles();
}

void LogWriter::LogFile::Close() {
    if (Stream != nullptr) {
        std::fclose(Stream);
        Stream = nullptr;
    }
}

void LogWriter::OnLogOutputEvent(FDebug::ELevel level, std::string_view text) {
    const std::scoped_lock lock(mLock);
    // Checked before the write, so the first line after midnight already lands in the new day's
    // file.
    if (std::string today = DateToFileName(mClock()); today != mDay) {
        mDay = std::move(today);
        CloseFiles();
        FlushWithRetry(EType::Both, false);
    }

    const bool isError = level == FDebug::ELevel::Error;
    LogFile& file = isError ? mErrorFile : mPrintFile;
    const std::string entry = fmt::format("{}{}", text, LINE_ENDINGS);
    if (std::fwrite(entry.data(), 1, entry.size(), CheckStream(file)) != entry.size()) {
        throw LastError("write", file.Kind);
    }
    // An error flushes the print file too, so no earlier line is left for the timer.
    mIsDirty = !isError;
    if (isError) {
        FlushWithRetry(EType::Both, true);
    }
}

void LogWriter::OnTimer() {
    const std::scoped_lock lock(mLock);
    try {
        Update();
    } catch (const IOError& error) {
        ReportToConsole(error);
    }
}

void LogWriter::Update() {
    if (mIsDirty) {
        // Cleared first, so a flush that fails is reported once and not again at each tick until
        // another line arrives.
        mIsDirty = false;
        FlushWithRetry(EType::Print, true);
    }
}

void LogWriter::FlushWithRetry(EType type, bool toDisk) {
    try {
        FlushFiles(type, toDisk);
    } catch (const IOError&) {
        CloseFiles();
        FlushFiles(type, toDisk);
    }
}

void LogWriter::FlushFiles(EType type, bool toDisk) {
    if (Includes(type, EType::Error)) {
        FlushFile(mErrorFile, toDisk);
    }
    if (Includes(type, EType::Print)) {
        FlushFile(mPrintFile, toDisk);
    }
}

void LogWriter::FlushFile(LogFile& file, bool toDisk) {
    std::FILE* stream = CheckStream(file);
    // `fflush` only hands the buffer to the system; `fsync` makes it reach the disk.
    if (std::fflush(stream) != 0 || (toDisk && fsync(fileno(stream)) != 0)) {
        throw LastError("flush", file.Kind);
    }
}

std::FILE* LogWriter::CheckStream(LogFile& file) {
    // The error mark of a stream stays set, so a stream with a failed write is replaced here at
    // its next use.
    if (file.Stream == nullptr || std::ferror(file.Stream) != 0) {
        file.Close();
        const std::string path = fmt::format("{}/{}-{}.log", mDirectoryPath, file.Kind, mDay);
        file.Stream = std::fopen(path.c_str(), "ab");
        if (file.Stream == nullptr) {
            throw LastError("open", path);
        }
        // Has to precede any other operation on the stream. The buffer belongs to `file`, whose
        // destructor closes the stream before the buffer goes.
        std::setvbuf(file.Stream, file.Buffer.data(), _IOFBF, file.Buffer.size());
    }
    return file.Stream;
}

void LogWriter::CloseFiles() {
    mErrorFile.Close();
    mPrintFile.Close();
}

} // namespace Quarn
