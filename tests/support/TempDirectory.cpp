/*
 * Makes a uniquely named directory under the system's temporary folder, resolves names below it
 * for reading and writing, and deletes the whole tree on destruction.
 */
#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/Errors.h"

namespace Testing {

TempDirectory::TempDirectory() : mPath((std::filesystem::temp_directory_path() / "hexfront-XXXXXX").string()) {
    // mkdtemp replaces the X's inside mPath itself, so afterwards the member holds the real name.
    if (mkdtemp(mPath.data()) == nullptr) {
        throw Quarn::IOError("cannot create " + mPath);
    }
}

TempDirectory::~TempDirectory() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

std::string TempDirectory::PathOf(std::string_view name) const {
    return mPath + "/" + std::string(name);
}

std::string TempDirectory::Write(std::string_view name, std::string_view contents) const {
    const std::filesystem::path path = PathOf(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
}

// A file that cannot be opened reads as an empty string.
std::string TempDirectory::Read(std::string_view name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace Testing
