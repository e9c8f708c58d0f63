/*
 * Runs Python's http.server in a child process and learns from the first line of its output where
 * it listens. The constructor forks, waits for that line on a pipe and cuts the address out of it;
 * the destructor kills the child, reaps it and closes the pipe.
 */
#include "tests/support/StaticHttpServer.h"

#include <array>
#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Errors.h"

namespace Testing {

namespace {

[[noreturn]] void Serve(const std::string& folder, int output) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The copy that dup2 makes lacks close-on-exec, so it survives the exec while both original
    // pipe ends close.
    dup2(output, STDOUT_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
    execlp("python3", "python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "-d", folder.c_str(), nullptr);
    _exit(1);
}

std::string ReadLine(int input) {
    std::string line;
    for (char letter = 0; read(input, &letter, 1) == 1 && letter != '\n';) {
        line += letter;
    }
    return line;
}

} // namespace

StaticHttpServer::StaticHttpServer(const std::string& folder) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0 || (mProcess = fork()) < 0) {
        throw Quarn::IOError("cannot start a web server");
    }
    if (mProcess == 0) {
        Serve(folder, ends[1]);
    }
    // Once the parent's copy of the write end is closed, a child that dies early ends the read
    // below instead of leaving it waiting forever.
    close(ends[1]);
    mOutput = ends[0];
    // It greets with its address in brackets.
    const std::string greeting = ReadLine(mOutput);
    const size_t start = greeting.find("http://");
    if (start == std::string::npos) {
        throw Quarn::IOError("the web server did not start");
    }
    mAddress = greeting.substr(start, greeting.find(')') - start);
}

StaticHttpServer::~StaticHttpServer() {
    kill(mProcess, SIGKILL);
    waitpid(mProcess, nullptr, 0);
    close(mOutput);
}

} // namespace Testing
