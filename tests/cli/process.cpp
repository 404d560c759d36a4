/*
 * Runs a program as a forked child whose standard streams are files, and returns its exit code and
 * output. The ChildProcess constructor prepares paths, arguments and environment before the fork;
 * the child then redirects its streams, restricts itself and executes the program. An empty
 * `status_` means the child is not yet collected and `pid_` still belongs to it, which the later
 * calls check before using that number. Wait() collects the child and consumes its output files,
 * while the destructor cleans up after one nobody waited for.
 */
#include "cli/process.h"

#include "common/programrunner.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lanterna::test {

namespace {

constexpr uid_t NobodyId = 65534;

// What a child without ProcessSetup::input reads.
constexpr const char* NoInput = "/dev/null";

// The pointers refer into `strings`, which must stay alive and unchanged until execve has used
// them. Two strings give three entries, the last null to mark the end.
std::vector<char*> NullTerminated(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Input and output go through files rather than pipes, so a chatty child can
// never block on a pipe nobody reads yet, nor a test on one the child does
// not read.
std::string StreamFile(const char* stream)
{
    static std::atomic<unsigned> counter{0};
    return (std::filesystem::temp_directory_path()
            / ("lanterna-child-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "."
               + stream))
        .string();
}

bool Redirect(const char* path, int flags, int fd)
{
    const int opened = open(path, flags, 0600);
    return opened >= 0 && dup2(opened, fd) >= 0 && close(opened) == 0;
}

// Async-signal-safe, for the moment between fork and exec.
bool LimitMemory([[maybe_unused]] std::size_t bytes)
{
#ifndef __SANITIZE_ADDRESS__
    // Soft and hard limit are set alike and survive the exec, so an unprivileged program cannot
    // raise its limit again.
    if (bytes != 0) {
        const rlimit limit{bytes, bytes};
        return setrlimit(RLIMIT_AS, &limit) == 0;
    }
#endif
    return true;
}

bool DropToNobody()
{
    // setuid comes last because it gives up the privilege that the two group calls need.
    return setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0;
}

// The build tree may lie where "nobody" cannot reach it, as a clone in
// root's own home (mode 0700) does. An unprivileged child therefore runs a
// copy of its program from a folder everyone may enter, made once per test
// process and removed at its end.
class ProgramsForNobody {
public:
    ~ProgramsForNobody()
    {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }

    std::string CopyOf(const std::string& program)
    {
        namespace fs = std::filesystem;
        const std::lock_guard lock(mutex_);
        if (folder_.empty()) {
            std::string name = (fs::temp_directory_path() / "lanterna-programs-XXXXXX").string();
            // mkdtemp fills in the X's in place and makes the folder with mode 0700, so chmod must
            // open it to others. `folder_` is set only after both succeed; otherwise the next call
            // tries again.
            if (!mkdtemp(name.data()) || chmod(name.c_str(), 0755) != 0)
                throw std::runtime_error("cannot make a folder for programs in " + name);
            folder_ = name;
        }
        // A new entry starts empty and stays so if copying throws, so a later call repeats the
        // copy instead of returning a bad path.
        std::string& copy = copies_[program];
        if (copy.empty()) {
            const fs::path target = fs::path(folder_) / fs::path(program).filename();
            fs::copy_file(program, target, fs::copy_options::overwrite_existing);
            fs::permissions(target, fs::perms::owner_all | fs::perms::group_read
                                        | fs::perms::group_exec | fs::perms::others_read
                                        | fs::perms::others_exec);
            copy = target.string();
        }
        return copy;
    }

private:
    std::mutex mutex_;
    std::string folder_;
    std::map<std::string, std::string> copies_;
};

std::string ProgramNobodyCanRun(const std::string& program)
{
    static ProgramsForNobody programs;
    return programs.CopyOf(program);
}

// The file a child reads as standard input: `input` written out, or
// /dev/null.
std::string InputFile(const std::optional<std::string>& input)
{
    if (!input)
        return NoInput;
    const std::string path = StreamFile("in");
    std::ofstream out(path, std::ios::binary);
    out.write(input->data(), static_cast<std::streamsize>(input->size()));
    // Failure to open the file or to write buffered data, as on a full disk, shows here at the
    // latest.
    if (!out.flush())
        throw std::runtime_error("cannot write the input file " + path);
    return path;
}

std::string ReadAndRemove(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    std::remove(path.c_str());
    return text;
}

} // namespace

bool RunsAsRoot()
{
    return geteuid() == 0;
}

ChildProcess::ChildProcess(const ProcessSetup& setup)
    : inFile_(InputFile(setup.input))
    , outFile_(StreamFile("out"))
    , errFile_(StreamFile("err"))
{
    const bool drop = setup.unprivileged && RunsAsRoot();
    // Whatever ProgramRunner() returns goes first: if it is not empty, its first element is what
    // gets executed and the program becomes an argument to it. All of this is built before the
    // fork because allocating memory is not async-signal-safe.
    std::vector<std::string> argv = ProgramRunner();
    argv.push_back(drop ? ProgramNobodyCanRun(setup.program) : setup.program);
    argv.insert(argv.end(), setup.args.begin(), setup.args.end());
    std::vector<std::string> envp = setup.env;
    const auto argvPointers = NullTerminated(argv);
    const auto envPointers = NullTerminated(envp);

    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + setup.program);
    // The stream files are opened and the folder entered before the user changes, so "nobody"
    // needs no access to either path; descriptors already open keep working.
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        const bool ready = Redirect(inFile_.c_str(), O_RDONLY, 0)
                           && Redirect(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 1)
                           && Redirect(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 2)
                           && chdir(setup.workDir.c_str()) == 0 && LimitMemory(setup.memoryLimit)
                           && (!drop || DropToNobody());
        if (ready)
            execve(argvPointers[0], argvPointers.data(), envPointers.data());
        // Reached when a step or execve failed, which the parent sees as exit code 127. Unlike
        // exit(), _exit skips static destructors, one of which would delete the program copies the
        // parent still uses.
        _exit(127);
    }
}

ChildProcess::~ChildProcess()
{
    if (!status_) {
        Kill();
        Reap(0);
    }
    // The shared device must not be deleted, which root could do.
    if (inFile_ != NoInput)
        std::remove(inFile_.c_str());
    std::remove(outFile_.c_str());
    std::remove(errFile_.c_str());
}

void ChildProcess::Reap(int options)
{
    int status = 0;
    pid_t got;
    // With WNOHANG a running child yields 0, which leaves `status_` empty. A signal interrupting
    // the wait only restarts it.
    while ((got = waitpid(pid_, &status, options)) < 0)
        if (errno != EINTR)
            throw std::runtime_error("lost a child process");
    if (got == pid_)
        status_ = status;
}

bool ChildProcess::HasEnded()
{
    // The call that first sees the end also collects the child, after which the system may give
    // its number to another process.
    if (!status_)
        Reap(WNOHANG);
    return status_.has_value();
}

void ChildProcess::Kill(int signal)
{
    if (!status_)
        kill(pid_, signal);
}

bool ChildProcess::AwaitEnd()
{
    if (status_)
        return !WIFEXITED(*status_);
    siginfo_t info{};
    // WNOWAIT leaves the child collectable, so `status_` stays empty and Wait() can still fetch
    // the exit code.
    while (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0)
        if (errno != EINTR)
            throw std::runtime_error("lost a child process");
    return info.si_code != CLD_EXITED;
}

ProcessResult ChildProcess::Wait()
{
    if (!status_)
        Reap(0);
    ProcessResult result;
    // A child that exits with 3 gives 3; one ended by SIGKILL gives -1, which no normal exit can
    // produce.
    result.exitCode = WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
    result.out = ReadAndRemove(outFile_);
    result.err = ReadAndRemove(errFile_);
    return result;
}

ProcessResult RunProcess(const ProcessSetup& setup)
{
    return ChildProcess(setup).Wait();
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::string& workDir)
{
    return RunProcess(ProcessSetup{program, args, env, workDir});
}

EnvOverride::EnvOverride(const char* name, const std::string& value)
    : name_(name)
{
    // The old value is copied because setenv may invalidate the pointer from getenv. An unset
    // variable leaves `old_` empty, unlike one set to an empty string, so the destructor knows
    // whether to restore or unset.
    if (const char* old = std::getenv(name))
        old_ = old;
    setenv(name, value.c_str(), 1);
}

EnvOverride::~EnvOverride()
{
    if (old_)
        setenv(name_, old_->c_str(), 1);
    else
        unsetenv(name_);
}

} // namespace lanterna::test
