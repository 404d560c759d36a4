#pragma once
// Starting the built lanterna-convert from a test, and pointing this test
// process at the same hive. POSIX only.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <csignal>

#include <sys/types.h>

namespace lanterna::test {

struct ProcessResult {
    // The exit status, or -1 when the process did not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

struct ProcessSetup {
    std::string program;
    std::vector<std::string> args;
    // "NAME=value" entries: exactly the environment the process gets.
    std::vector<std::string> env;
    std::string workDir;
    // Run as user "nobody" when this process is root, so that permissions
    // apply to it; otherwise it runs as this process does.
    bool unprivileged = false;
    // The most address space the process may take, in bytes; 0 for no
    // limit of its own. Not set under AddressSanitizer, whose shadow memory
    // needs far more.
    std::size_t memoryLimit = 0;
    // What the process reads on standard input; nothing gives it /dev/null.
    std::optional<std::string> input = std::nullopt;
};

// True when permission bits do not stop this process.
bool RunsAsRoot();

// A started process with its input from a file (ProcessSetup::input) or
// none, and its output going to files. The destructor kills it if it is
// still running.
class ChildProcess {
public:
    explicit ChildProcess(const ProcessSetup& setup);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // True once the process has ended; does not wait.
    bool HasEnded();
    // Sends `signal` unless the process has been seen to end.
    void Kill(int signal = SIGKILL);
    // Blocks until the process has ended, leaving it uncollected: its
    // number stays taken, and no other process can get it, until Wait()
    // or the destructor. True when a signal ended it.
    bool AwaitEnd();
    pid_t Pid() const { return pid_; }
    // Waits for the end and returns what the process wrote.
    ProcessResult Wait();

private:
    void Reap(int options);

    std::string inFile_;
    std::string outFile_;
    std::string errFile_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a process to its end.
ProcessResult RunProcess(const ProcessSetup& setup);
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::string& workDir);

// Sets an environment variable for its lifetime.
class EnvOverride {
public:
    EnvOverride(const char* name, const std::string& value);
    ~EnvOverride();
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace lanterna::test
