/*
 * Starts a program whose standard output is a pipe and keeps the reading end. HasOutput and
 * ReadLine look at that end, and the destructor kills the child before it closes it.
 */
#include "tests/support/ChildProcess.h"

#include <csignal>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Errors.h"

namespace Testing {

ChildProcess::ChildProcess(std::vector<std::string> command) {
    std::vector<char*> arguments;
    arguments.reserve(command.size() + 1);
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    // The array must end in a null pointer. The others point into `command`, which outlives the
    // spawn.
    arguments.push_back(nullptr);

    int ends[2] = {};
    // The flag keeps both ends out of the child; the copy made by dup2 lacks it and stays open.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw Quarn::IOError("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const int error = posix_spawn(&mId, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a writing end, ReadLine would never see the end of the output.
    close(ends[1]);
    mOutput = ends[0];
    if (error != 0) {
        // The destructor does not run after a throwing constructor.
        close(mOutput);
        throw Quarn::IOError("cannot start " + command[0]);
    }
}

ChildProcess::~ChildProcess() {
    Kill();
    close(mOutput);
}

bool ChildProcess::HasOutput() const {
    pollfd watched{.fd = mOutput, .events = POLLIN};
    return poll(&watched, 1, 0) > 0;
}

std::string ChildProcess::ReadLine() const {
    std::string line;
    for (char character = 0; read(mOutput, &character, 1) == 1 && character != '\n';) {
        line += character;
    }
    return line;
}

void ChildProcess::Kill() {
    if (mId != 0) {
        kill(mId, SIGKILL);
        // Reaps the child, and clears the id so that a second call cannot signal a process that
        // has since been given the same number.
        waitpid(std::exchange(mId, 0), nullptr, 0);
    }
}

} // namespace Testing
