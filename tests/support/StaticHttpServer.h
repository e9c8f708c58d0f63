#pragma once

#include <string>

#include <sys/types.h>

namespace Testing {

/// A real web server for the files of a folder, on a free port of this machine, for as long as the object lives.
class StaticHttpServer {
public:
    /// Returns once the server listens.
    explicit StaticHttpServer(const std::string& folder);
    ~StaticHttpServer();
    StaticHttpServer(const StaticHttpServer&) = delete;
    StaticHttpServer& operator=(const StaticHttpServer&) = delete;

    /// Ends with "/".
    const std::string& Address() const { return mAddress; }

private:
    pid_t mProcess = 0;
    int mOutput = -1;
    std::string mAddress;
};

} // namespace Testing
