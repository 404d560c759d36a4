#pragma once
// Child processes of a test, for what another process does or leaves
// behind. Every wait on one blocks until what is waited for has happened;
// none is timed. A child that runs code of the test may grow its memory
// only so far, so a fault in it cannot take the machine's.

#include <cstdint>
#include <functional>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace lanterna::test {

#ifndef _WIN32

// A one-way channel between a child and its parent: one side says it got
// somewhere, the other waits for that.
class Pipe {
public:
    Pipe();
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    // Writes one byte.
    void notify();
    // Blocks for one byte; false when the other side closed its end, or
    // ended, first.
    bool await();
    // Each process keeps the end it uses.
    void keepReading();
    void keepWriting();

private:
    int read_ = -1;
    int write_ = -1;
};

// Runs `work` in a child process with its memory limited, from a fork of
// this one. The child ends with _exit(0) when `work` returns, 1 when it
// throws, so nothing of the parent's is cleaned up twice.
class ForkedChild {
public:
    explicit ForkedChild(const std::function<void()>& work);
    // Kills the child if it runs and collects it.
    ~ForkedChild();
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    pid_t pid() const { return pid_; }
    // Blocks until the child has ended, without collecting it: its number
    // stays taken until the destructor or exitStatus().
    void awaitEnd();
    // Blocks until the child has ended and collects it: its exit status, or
    // 128 plus the signal that ended it.
    int exitStatus();

private:
    pid_t pid_ = -1;
    bool collected_ = false;
};

#endif

// A process of this test that has ended, whose number stays taken while
// this lives, so that no other process can be given it meanwhile: what a
// run killed earlier looks like to a run now.
class EndedProcess {
public:
    EndedProcess();
    ~EndedProcess();
    EndedProcess(const EndedProcess&) = delete;
    EndedProcess& operator=(const EndedProcess&) = delete;

    std::uint32_t id() const;

private:
#ifdef _WIN32
    // Its handles, as void* to keep <windows.h> and its macros out.
    void* process_ = nullptr;
    void* thread_ = nullptr;
    std::uint32_t id_ = 0;
#else
    ForkedChild child_;
#endif
};

// A process of this test that runs, doing nothing, while this lives.
class IdleProcess {
public:
    IdleProcess();
    ~IdleProcess();
    IdleProcess(const IdleProcess&) = delete;
    IdleProcess& operator=(const IdleProcess&) = delete;

    std::uint32_t id() const;

private:
#ifdef _WIN32
    void* process_ = nullptr;
    void* thread_ = nullptr;
    std::uint32_t id_ = 0;
#else
    // The child waits on it until this process closes its end, when it
    // ends however it ends: no idle child outlives a test that crashed.
    Pipe release_;
    ForkedChild child_;
#endif
};

} // namespace lanterna::test
