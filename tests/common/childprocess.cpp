/*
 * Gives tests child processes whose ids they can rely on: one that has ended, one that stays idle,
 * and on POSIX systems one that runs a given function. On Windows the first two are suspended
 * copies of the test program, held by their handles. Elsewhere both rest on ForkedChild, which
 * forks, limits the child's memory and collects it at the latest in its destructor. A process id
 * stays taken until the child is collected or its handles are closed, and the order of the calls
 * here preserves that.
 */
#include "common/childprocess.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lanterna::test {

#ifdef _WIN32

namespace {

// This test program itself, started suspended: it runs none of its code.
void StartSuspended(void*& process, void*& thread, std::uint32_t& id)
{
    char self[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &started))
        throw std::runtime_error("cannot start a child process");
    process = started.hProcess;
    thread = started.hThread;
    id = started.dwProcessId;
}

void End(void* process)
{
    // Only asks for the end, which comes some time later; the wait makes sure of it.
    TerminateProcess(process, 0);
    WaitForSingleObject(process, INFINITE);
}

} // namespace

EndedProcess::EndedProcess()
{
    StartSuspended(process_, thread_, id_);
    End(process_);
}

// The last handle closed, the number is free again.
EndedProcess::~EndedProcess()
{
    CloseHandle(thread_);
    CloseHandle(process_);
}

std::uint32_t EndedProcess::id() const
{
    return id_;
}

IdleProcess::IdleProcess()
{
    StartSuspended(process_, thread_, id_);
}

IdleProcess::~IdleProcess()
{
    End(process_);
    CloseHandle(thread_);
    CloseHandle(process_);
}

std::uint32_t IdleProcess::id() const
{
    return id_;
}

#else

namespace {

// Room for what a child of a test may add to the memory it was forked with.
constexpr rlim_t MoreMemory = rlim_t(256) << 20;

// The address space the process has now, in bytes.
rlim_t AddressSpace()
{
    // Stays 0 if the size cannot be read, and the limit is then MoreMemory alone.
    unsigned long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

void LimitMemory()
{
#ifndef __SANITIZE_ADDRESS__ // its shadow memory needs far more address space
    // Counted from the present size, since the child starts with all that its parent had mapped:
    // at 100 MiB the limit is 356 MiB.
    const rlimit limit{AddressSpace() + MoreMemory, AddressSpace() + MoreMemory};
    setrlimit(RLIMIT_AS, &limit);
#endif
}

void Collect(pid_t pid, int* status)
{
    // A signal may interrupt the wait, which is then simply repeated.
    while (waitpid(pid, status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("lost a child process");
    }
}

} // namespace

Pipe::Pipe()
{
    int ends[2];
    if (::pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe");
    read_ = ends[0];
    write_ = ends[1];
}

Pipe::~Pipe()
{
    keepReading();
    if (read_ >= 0)
        ::close(read_);
}

void Pipe::notify()
{
    const char byte = 1;
    if (::write(write_, &byte, 1) != 1)
        throw std::runtime_error("cannot write to a pipe");
}

// True for a byte, false once every write end is closed. A reader must call keepReading() first,
// or its own write end keeps the pipe open.
bool Pipe::await()
{
    char byte = 0;
    ssize_t got;
    while ((got = ::read(read_, &byte, 1)) < 0 && errno == EINTR) { }
    return got == 1;
}

void Pipe::keepReading()
{
    if (write_ >= 0)
        ::close(write_);
    // Marks the end as closed, so the destructor does not close a number that may be in use again.
    write_ = -1;
}

void Pipe::keepWriting()
{
    if (read_ >= 0)
        ::close(read_);
    read_ = -1;
}

ForkedChild::ForkedChild(const std::function<void()>& work)
    : pid_(fork())
{
    if (pid_ < 0)
        throw std::runtime_error("cannot fork");
    if (pid_ != 0)
        return;
    int status = 0;
    try {
        LimitMemory();
        work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "child process: %s\n", error.what());
        status = 1;
    } catch (...) {
        status = 1;
    }
    // Ends the child without returning into the test's code and without flushing buffers copied
    // from the parent.
    _exit(status);
}

ForkedChild::~ForkedChild()
{
    // Once collected, the number may belong to another process, which must not be killed.
    if (collected_)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    try {
        Collect(pid_, &status);
    } catch (const std::exception&) {
        // Nothing left to collect.
    }
}

void ForkedChild::awaitEnd()
{
    siginfo_t info{};
    // WNOWAIT leaves the ended child uncollected, so its id stays reserved.
    while (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("lost a child process");
    }
}

int ForkedChild::exitStatus()
{
    int status = 0;
    Collect(pid_, &status);
    collected_ = true;
    // Death by a signal is told apart from an exit: SIGKILL, 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

EndedProcess::EndedProcess()
    : child_([] {})
{
    child_.awaitEnd();
}

EndedProcess::~EndedProcess() = default;

std::uint32_t EndedProcess::id() const
{
    return static_cast<std::uint32_t>(child_.pid());
}

// The child drops its copy of the write end and blocks in await(), so it also ends if the test
// process goes away.
IdleProcess::IdleProcess()
    : child_([this] {
        release_.keepReading();
        release_.await();
    })
{
    release_.keepWriting();
}

IdleProcess::~IdleProcess() = default;

std::uint32_t IdleProcess::id() const
{
    return static_cast<std::uint32_t>(child_.pid());
}

#endif

} // namespace lanterna::test
