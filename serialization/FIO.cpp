#include "serialization/FIO.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include <fmt/core.h>
#include <fnmatch.h>

#include "base/Errors.h"
#include "base/text/NumberFormat.h"

namespace Quarn {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SEPARATORS = "/\\";
constexpr size_t NONE = std::string_view::npos;
/// A shorter path cannot have two components.
constexpr size_t MIN_TRIMMED_LENGTH = 3;

bool IsSeparator(char character) {
    return SEPARATORS.find(character) != NONE;
}

fs::path NativePath(std::string_view path) {
    std::string native(path);
    std::ranges::replace(native, '\\', '/');
    return native;
}

bool Exists(std::string_view path, fs::file_type type) {
    std::error_code missing;
    return fs::status(NativePath(path), missing).type() == type;
}

bool IsFile(std::string_view path) {
    return Exists(path, fs::file_type::regular);
}

template <class Action>
auto ReportingIOError(Action action) {
    try {
        return action();
    } catch (const fs::filesystem_error& error) {
        throw IOError(error.what());
    }
}

/// Sorted, and read before anything in the folder changes.
std::vector<fs::path> EntriesOf(const fs::path& directory) {
    std::vector<fs::path> entries{fs::directory_iterator(directory), fs::directory_iterator()};
    std::ranges::sort(entries);
    return entries;
}

/// A dot in the name of a folder does not begin an extension.
std::string_view ExtensionOf(std::string_view path) {
    const size_t mark = path.find_last_of("./\\");
    return mark != NONE && path[mark] == '.' ? path.substr(mark) : std::string_view();
}

std::string_view WithoutLeadingSeparator(std::string_view path) {
    return path.substr(IsSeparator(path.front()) ? 1 : 0);
}

/// `fnmatch` would read a bracket as the start of a set of characters.
std::string EscapeBrackets(std::string_view pattern) {
    std::string escaped;
    for (const char character : pattern) {
        escaped += character == '[' ? "\\[" : std::string(1, character);
    }
    return escaped;
}

struct TreeCopy {
    std::string Pattern;
    const FIO::CopyFilter& Filter;
    const FIO::CopyHandler& Handler;
    /// Passed over when it lies inside the source, or the copy would never end.
    fs::path Destination;

    void CopyFolder(const fs::path& source, const fs::path& target) const {
        fs::create_directories(target);
        const std::vector<fs::path> entries = EntriesOf(source);
        for (const fs::path& entry : entries) {
            if (fs::is_regular_file(entry) && Matches(entry) && IsWanted(entry, false)) {
                CopyFile(entry, target / entry.filename());
            }
        }
        for (const fs::path& entry : entries) {
            if (fs::is_directory(entry) && !fs::equivalent(entry, Destination) && IsWanted(entry, true)) {
                CopyFolder(entry, target / entry.filename());
            }
        }
    }

    void CopyFile(const fs::path& source, const fs::path& target) const {
        if (Handler) {
            Handler(source, target);
        } else {
            fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        }
    }

    bool Matches(const fs::path& file) const { return fnmatch(Pattern.c_str(), file.filename().c_str(), 0) == 0; }
    bool IsWanted(const fs::path& entry, bool isDirectory) const { return !Filter || Filter(entry, isDirectory); }
};

/// Fills the buffer, except at the end of the stream.
std::string_view ReadBlock(std::istream& stream, std::string& buffer) {
    stream.read(buffer.data(), std::ssize(buffer));
    if (stream.bad() || (stream.fail() && !stream.eof())) {
        throw IOError("cannot read the bytes to compare");
    }
    return std::string_view(buffer).substr(0, stream.gcount());
}

} // namespace

std::string FIO::CurrentBaseDirectory() {
    return ReportingIOError([] { return fs::read_symlink("/proc/self/exe").parent_path(); });
}

std::string FIO::CurrentWorkDirectory() {
    return ReportingIOError([] { return fs::current_path(); });
}

void FIO::CreateDirectory(std::string_view path) {
    ReportingIOError([&] { fs::create_directories(NativePath(path)); });
}

void FIO::ClearDirectory(std::string_view path) {
    CreateDirectory(path);
    ReportingIOError([&] {
        for (const fs::path& entry : EntriesOf(NativePath(path))) {
            fs::remove_all(entry);
        }
    });
}

bool FIO::TryDeleteFile(std::string_view path) {
    std::error_code refused;
    return IsFile(path) && fs::remove(NativePath(path), refused);
}

void FIO::CopyDirectory(std::string_view source, std::string_view destination, std::string_view searchPattern,
                        const CopyFilter& filter, const CopyHandler& copyHandler) {
    const TreeCopy copy{EscapeBrackets(searchPattern), filter, copyHandler, NativePath(destination)};
    ReportingIOError([&] { copy.CopyFolder(NativePath(source), copy.Destination); });
}

std::string FIO::PathTrimRightDirectory(std::string_view path, int32_t count) {
    if (path.empty()) {
        throw IndexError("cannot trim an empty path");
    }
    if (IsSeparator(path.back())) {
        path.remove_suffix(1);
    }
    for (size_t last = path.find_last_of(SEPARATORS); last != NONE; last = path.find_last_of(SEPARATORS)) {
        if (count <= 1) {
            return std::string(path.substr(0, last + 1));
        }
        path = path.substr(0, last);
        --count;
    }
    return std::string(path);
}

std::string FIO::PathTrimLeftDirectory(std::string_view path, int32_t count) {
    if (path.size() < MIN_TRIMMED_LENGTH) {
        return std::string(path);
    }
    path = WithoutLeadingSeparator(path);
    for (size_t first = path.find_first_of(SEPARATORS); count > 0 && first != NONE; --count) {
        path.remove_prefix(first + 1);
        // From the second character on, so that a doubled separator counts once.
        first = path.find_first_of(SEPARATORS, 1);
    }
    return std::string(path);
}

std::string FIO::PathTrimToDirectionName(std::string_view path, int32_t leftCount) {
    if (path.size() < MIN_TRIMMED_LENGTH) {
        return std::string(path);
    }
    path = WithoutLeadingSeparator(path);
    size_t end = path.find_first_of(SEPARATORS);
    for (; leftCount > 1 && end != NONE && end + 1 < path.size(); --leftCount) {
        path.remove_prefix(end + 1);
        end = path.find_first_of(SEPARATORS);
    }
    return std::string(path.substr(0, end));
}

std::string FIO::FormatSize(double size) {
    constexpr std::array UNITS{"Byte", "KB", "MB", "GB", "TB"};
    constexpr double STEP = 1024;
    size_t unit = 0;
    for (; size >= STEP && unit + 1 < UNITS.size(); ++unit) {
        size /= STEP;
    }
    return FormatNumber(size, "0.##") + UNITS[unit];
}

std::string FIO::SafePath(bool isFilePath, std::string_view path) {
    const fs::file_type type = isFilePath ? fs::file_type::regular : fs::file_type::directory;
    if (!Exists(path, type)) {
        return std::string(path);
    }
    for (int32_t number = 1; number < std::numeric_limits<int32_t>::max(); ++number) {
        std::string candidate = PathRename(path, fmt::format("_{}", number), true, true);
        if (!Exists(candidate, type)) {
            return candidate;
        }
    }
    throw IOError("not found new filepath");
}

std::string FIO::PathRename(std::string_view path, std::string_view newName, bool isAppendNewName,
                            bool isKeepExtension) {
    const size_t slash = path.rfind('/');
    const size_t nameStart = (slash != NONE ? slash : path.rfind('\\')) + 1;
    std::string renamed = isAppendNewName ? RemoveExtension(path) : std::string(path.substr(0, nameStart));
    renamed += newName;
    if (isKeepExtension) {
        renamed += ExtensionOf(path);
    }
    return renamed;
}

std::string FIO::RemoveExtension(std::string_view path) {
    return std::string(path.substr(0, path.size() - ExtensionOf(path).size()));
}

std::string FIO::GetFileDirectory(std::string_view filePath) {
    if (!IsFile(filePath)) {
        return std::string(filePath);
    }
    return ReportingIOError([&] { return fs::absolute(NativePath(filePath)).root_path(); });
}

bool FIO::Compare(std::string_view path1, std::string_view path2) {
    if (!IsFile(path1) || !IsFile(path2)) {
        return false;
    }
    std::ifstream first(NativePath(path1), std::ios::binary);
    std::ifstream second(NativePath(path2), std::ios::binary);
    return Compare(first, second);
}

bool FIO::Compare(std::istream& a, std::istream& b) {
    constexpr size_t BLOCK_SIZE = 16384;
    std::string bufferA(BLOCK_SIZE, '\0');
    std::string bufferB(BLOCK_SIZE, '\0');
    do {
        if (ReadBlock(a, bufferA) != ReadBlock(b, bufferB)) {
            return false;
        }
    } while (!a.eof());
    return true;
}

} // namespace Quarn
