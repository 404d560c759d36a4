#include "support/signalcleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <mutex>

#include <pthread.h>
#include <unistd.h>

namespace lanterna {

namespace {

enum SlotState : int { Free, Filling, Live };

// A handler may only touch memory that never moves or goes away, so the
// paths live in fixed slots: one per file being written at once, and a run
// writes at most one per thread.
struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX] = {};
};
constexpr int SlotCount = 64;
// Constant-initialised: a start-up loop over the slots would fault in every
// page of their paths, in every run, though few runs ever use them.
constinit Slot slots[SlotCount];

// Threads between creating a temporary name and registering it.
std::atomic<int> naming{0};
std::atomic<bool> ending{false};
// The signal mask a naming thread had before it blocked the two signals.
thread_local sigset_t maskBeforeNaming;

// Long enough for any thread to name and register a file; the bound only
// keeps a thread that waits on something the interrupted one holds (the
// allocator's lock, say) from holding the end of the process up for good.
void WaitForNamingThreads()
{
    const timespec oneMillisecond{0, 1'000'000};
    for (int waited = 0; naming.load() != 0 && waited < 2000; ++waited)
        ::nanosleep(&oneMillisecond, nullptr);
}

extern "C" void RemoveTemporariesAndEnd(int signal)
{
    ending.store(true);
    WaitForNamingThreads();
    for (Slot& slot : slots)
        if (slot.state.load() == Live)
            ::unlink(slot.path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void CatchIfUncaught(int signal)
{
    struct sigaction old { };
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
        return;
    struct sigaction action { };
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(signal, &action, nullptr);
}

void CatchSignalsOnce()
{
    static std::once_flag caught;
    std::call_once(caught, [] {
        CatchIfUncaught(SIGINT);
        CatchIfUncaught(SIGTERM);
    });
}

} // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return;
    CatchSignalsOnce();
    for (int n = 0; n < SlotCount; ++n) {
        int expected = Free;
        if (slots[n].state.compare_exchange_strong(expected, Filling)) {
            std::memcpy(slots[n].path, path.c_str(), path.size() + 1);
            slots[n].state.store(Live);
            slot_ = n;
            return;
        }
    }
}

RemovedOnSignal::~RemovedOnSignal()
{
    if (slot_ >= 0)
        slots[slot_].state.store(Free);
}

TemporaryNaming::TemporaryNaming()
{
    sigset_t both;
    sigemptyset(&both);
    sigaddset(&both, SIGINT);
    sigaddset(&both, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &both, &maskBeforeNaming);
    naming.fetch_add(1);
    if (ending.load()) {
        naming.fetch_sub(1);
        // The process is ending: a name given now would outlive it. The
        // thread that took the signal ends the process.
        for (;;)
            ::pause();
    }
}

TemporaryNaming::~TemporaryNaming()
{
    naming.fetch_sub(1);
    pthread_sigmask(SIG_SETMASK, &maskBeforeNaming, nullptr);
}

} // namespace lanterna
