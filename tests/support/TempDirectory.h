#pragma once

#include <string>
#include <string_view>

namespace Testing {

/// A new, empty directory that is removed with everything in it when the test is over.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& Path() const { return mPath; }
    std::string PathOf(std::string_view name) const;

    /// Creates the file and the folders on its way; answers its full path.
    std::string Write(std::string_view name, std::string_view contents) const;
    std::string Read(std::string_view name) const;

private:
    std::string mPath;
};

} // namespace Testing
