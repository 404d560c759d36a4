#include "support/signalcleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>

#include <unistd.h>

namespace lanterna {

namespace {

enum SlotState : int { Free, Filling, Live };

// A handler may only touch memory that never moves or goes away, so the
// paths live in fixed slots: one per file being written at once, and a run
// writes at most one per thread.
struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};
constexpr int SlotCount = 64;
Slot slots[SlotCount];

extern "C" void RemoveTemporariesAndEnd(int signal)
{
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

} // namespace lanterna
