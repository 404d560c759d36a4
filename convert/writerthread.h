#pragma once
// A streamed page written on a thread of its own: the builder fills one
// piece while the pieces before it are being written, so building a large
// page and handing it to the system take the two cores at once instead of
// one after the other.

#include "convert/pagetext.h"
#include "support/memoryhint.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

namespace lanterna {

class WriterThread {
public:
    // Pieces in the ring: enough that a writer held up for a moment (the
    // machine is rarely the program's alone) does not hold the builder up.
    static constexpr std::size_t RingPieces = 8;

    // Starts the thread that hands the pieces, in order, to `write`. A piece
    // `write` throws on is the last one it gets.
    explicit WriterThread(PageSink write, std::size_t pieceSize = OutputBuffer::StreamPieceSize,
                          std::size_t pieces = RingPieces);
    // Stops the thread, dropping the pieces not yet written, once the write
    // under way has returned.
    ~WriterThread();
    WriterThread(const WriterThread&) = delete;
    WriterThread& operator=(const WriterThread&) = delete;

    // The room the first piece is built in.
    std::span<char> firstRoom();
    // An OutputBuffer's PieceExchange: queues `filled` for writing and
    // answers with a piece already written, waiting for one when all are
    // queued. Rethrows what `write` threw, if it has.
    std::span<char> exchange(std::string_view filled);
    // Waits until every queued piece is written and ends the thread.
    // Rethrows what `write` threw, if it has.
    void finish();

private:
    void writeQueued();

    const PageSink write_;
    const std::size_t pieceSize_;
    // Queued pieces that wake the writer: woken for every piece, it slept
    // and woke again for nearly every one, as it writes faster than the
    // builder fills them.
    const std::size_t wakeAt_;
    const WritableBuffer ring_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string_view> queued_;
    std::vector<char*> free_;
    // No piece comes after those queued.
    bool closed_ = false;
    // The pieces queued are not to be written.
    bool dropped_ = false;
    std::exception_ptr failure_;

    std::thread thread_;
};

} // namespace lanterna
