#pragma once

#include <string>
#include <vector>

namespace Testing {

/// A program that a test has started, and whose standard output it reads. It does not outlive this object.
class ChildProcess {
public:
    /// The first word is the program's path.
    explicit ChildProcess(std::vector<std::string> command);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// The process id, 0 once it has been killed.
    int Id() const { return mId; }

    /// Whether there is output to read, or its end.
    bool HasOutput() const;
    /// Waits for the next line; empty at the end of the output.
    std::string ReadLine() const;

    /// As abruptly as can be.
    void Kill();

private:
    int mId = 0;
    int mOutput = -1;
};

} // namespace Testing
