/*
 * Writes a page's pieces in order on a second thread while the builder fills the next. exchange()
 * queues a filled piece and takes a free one; writeQueued() hands the queued ones to the sink and
 * frees them again. One mutex guards the queue, free list and flags. finish() must follow the last
 * exchange, or the destructor drops what is still queued.
 */
#include "convert/writerthread.h"

#include <algorithm>

namespace lanterna {

WriterThread::WriterThread(PageSink write, std::size_t pieceSize, std::size_t pieces)
    : write_(std::move(write))
    , pieceSize_(pieceSize)
    , wakeAt_(std::max<std::size_t>(pieces / 2, 1))
    // One block, so that a ring of a large page's size takes one.
    , ring_(AllocateForWriting(pieceSize * pieces))
{
    // The first piece is the builder's from the start.
    for (std::size_t n = 1; n < pieces; ++n)
        free_.push_back(ring_.get() + n * pieceSize);
    thread_ = std::thread([this] { writeQueued(); });
}

WriterThread::~WriterThread()
{
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        closed_ = dropped_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::span<char> WriterThread::firstRoom()
{
    return {ring_.get(), pieceSize_};
}

std::span<char> WriterThread::exchange(std::string_view filled)
{
    std::unique_lock lock(mutex_);
    queued_.push_back(filled);
    // With 8 pieces the writer wakes at 4. No free piece means all 8 are queued, so a builder that
    // has to wait has already woken it.
    if (queued_.size() >= wakeAt_)
        changed_.notify_all();
    // After a failure the writer has ended and frees nothing more, so the failure must end this
    // wait too.
    changed_.wait(lock, [this] { return failure_ || !free_.empty(); });
    if (failure_)
        std::rethrow_exception(failure_);
    char* const room = free_.back();
    free_.pop_back();
    return {room, pieceSize_};
}

void WriterThread::finish()
{
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
    thread_.join();
    if (failure_)
        std::rethrow_exception(failure_);
}

void WriterThread::writeQueued()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return queued_.size() >= wakeAt_ || closed_; });
        while (!queued_.empty() && !dropped_) {
            const std::string_view piece = queued_.front();
            // Unlocked during the write, so the builder can go on exchanging; the piece stays at
            // the front until written.
            lock.unlock();
            try {
                write_(piece);
            } catch (...) {
                lock.lock();
                failure_ = std::current_exception();
                changed_.notify_all();
                return;
            }
            lock.lock();
            queued_.pop_front();
            free_.push_back(ring_.get() + (piece.data() - ring_.get()));
            changed_.notify_all();
        }
        if (closed_)
            return;
    }
}

} // namespace lanterna
