/*
 * Reads and replaces whole files, and turns a refusal by the system into an exception whose reason
 * comes from `errno`. A replacement is written in full to a ".part" file beside the target and
 * then renamed over it, so the target itself is never open for writing. Each step therefore has to
 * leave `errno` as the failing call set it until the exception is made.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Errors.h"

namespace Platform {

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

[[noreturn]] void Fail(const std::string& verb, const std::string& path) {
    throw Quarn::IOError("cannot " + verb + " " + path + ": " + std::strerror(errno));
}

/// Always a new file: one that is left over would keep its permissions.
File Create(const std::string& path, Files::EReaders readers) {
    // `O_EXCL` below refuses a file that exists, so a partial file left by an earlier run has to
    // go first.
    std::remove(path.c_str());
    const mode_t permissions = readers == Files::EReaders::Owner ? S_IRUSR | S_IWUSR : DEFFILEMODE;
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    return {descriptor < 0 ? nullptr : fdopen(descriptor, "wb"), &std::fclose};
}

} // namespace

std::vector<uint8_t> Files::Read(const std::string& path) {
    // `stat` succeeds on a folder and sets no error, so this is the reason reported then. When
    // `stat` itself fails, it overwrites the value, for example with `ENOENT`.
    errno = EISDIR;
    const std::optional<uint64_t> size = SizeOf(path);
    const File file(size ? std::fopen(path.c_str(), "rb") : nullptr, &std::fclose);
    if (!file) {
        Fail("read", path);
    }
    std::vector<uint8_t> bytes(*size);
    // Reading zero bytes would return 0 items and look like a failure, so an empty file skips the
    // read.
    if (!bytes.empty() && std::fread(bytes.data(), bytes.size(), 1, file.get()) != 1) {
        Fail("read", path);
    }
    return bytes;
}

void Files::Replace(const std::string& path, std::span<const uint8_t> bytes, EReaders readers) {
    const std::string partial = path + ".part";
    File file = Create(partial, readers);
    // On the disk before the rename, or a loss of power could leave an empty file under the old name.
    const bool isWritten = file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
                           std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0 &&
                           std::fclose(file.release()) == 0;
    if (!isWritten || std::rename(partial.c_str(), path.c_str()) != 0) {
        // Closing and removing the partial file can change `errno`, so the cause is kept across
        // the clean-up.
        const int cause = errno;
        // Closes the file if a step before `fclose` failed; after `release` there is nothing left
        // to close.
        file.reset();
        std::remove(partial.c_str());
        errno = cause;
        Fail("write", path);
    }
}

std::optional<uint64_t> Files::SizeOf(const std::string& path) {
    struct stat facts {};
    // Anything but a regular file, such as a folder, counts as absent too.
    if (stat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
        return std::nullopt;
    }
    return facts.st_size;
}

std::string Files::Join(std::string_view folder, std::string_view name) {
    // An empty folder adds no slash: "" and "b" give "b", not the absolute "/b".
    return std::string(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/") + std::string(name);
}

} // namespace Platform
