// The writer thread of a streamed page: every byte once and in order,
// wherever the pieces break, and a failure on either side ending both
// threads with the failure's own error. A hang fails through the suite's
// time bound.
#include "convert/writerthread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace lanterna {
namespace {

// The smallest pieces and ring the buffer takes, so that a few kilobytes
// go round the ring many times.
constexpr std::size_t Piece = OutputBuffer::MostRoom;
constexpr std::size_t Ring = 3;

// Bytes that differ from piece to piece, so a piece lost, written twice or
// out of order shows.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t n = 0; n < size; ++n)
        bytes[n] = static_cast<char>('a' + (n * 7 + n / Piece) % 26);
    return bytes;
}

// Puts `bytes` in stretches of 1 to 37 bytes, as the highlighter's tokens
// come, so that they break across pieces at every offset.
void PutInStretches(OutputBuffer& out, std::string_view bytes)
{
    for (std::size_t at = 0, length = 1; at < bytes.size(); at += length, length = length % 37 + 1)
        out.put(bytes.substr(at, length));
}

// What the writer was handed, piece by piece; read once the thread is gone.
struct Written {
    std::vector<std::string> pieces;
    std::string all() const
    {
        std::string bytes;
        for (const auto& piece : pieces)
            bytes += piece;
        return bytes;
    }
};

// Waits on a count under one lock: how far the other thread has got.
class Progress {
public:
    void set(std::size_t value)
    {
        const std::lock_guard lock(mutex_);
        value_ = value;
        changed_.notify_all();
    }
    void awaitAtLeast(std::size_t value)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return value_ >= value; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t value_ = 0;
};

OutputBuffer BufferOn(WriterThread& thread)
{
    return OutputBuffer([&thread](std::string_view filled) { return thread.exchange(filled); },
                        thread.firstRoom());
}

const std::runtime_error DiskFull("Cannot write file /pages/unit1.htm: No space left on device");

TEST(WriterThread, HandsOnEveryByteInOrderWhereverThePiecesBreak)
{
    const std::size_t sizes[] = {0,
                                 1,
                                 Piece - 1,
                                 Piece,
                                 Piece + 1,
                                 Ring * Piece - 1,
                                 Ring * Piece,
                                 Ring * Piece + 1,
                                 20 * Piece + 7};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string page = Pattern(size);
        Written written;
        {
            WriterThread thread([&](std::string_view piece) { written.pieces.emplace_back(piece); },
                                Piece, Ring);
            OutputBuffer out = BufferOn(thread);
            PutInStretches(out, page);
            out.flush();
            thread.finish();
        }
        EXPECT_TRUE(written.all() == page);
        EXPECT_EQ(written.pieces.size(), (size + Piece - 1) / Piece);
    }
}

TEST(WriterThread, WriteFailureReachesTheBuilderWithItsOwnMessageAndEndsTheWriting)
{
    const struct {
        const char* what;
        std::size_t failingPiece;
    } cases[] = {
        {"first piece", 0},
        {"a piece once the ring has gone round", Ring + 1},
        {"last piece, handed on at the end", 9},
    };
    const std::string page = Pattern(10 * Piece);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Written written;
        try {
            WriterThread thread(
                [&](std::string_view piece) {
                    if (written.pieces.size() == c.failingPiece)
                        throw DiskFull;
                    written.pieces.emplace_back(piece);
                },
                Piece, Ring);
            OutputBuffer out = BufferOn(thread);
            PutInStretches(out, page);
            out.flush();
            thread.finish();
            ADD_FAILURE() << "finished";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), DiskFull.what());
        }
        EXPECT_EQ(written.pieces.size(), c.failingPiece);
        EXPECT_TRUE(written.all() == page.substr(0, c.failingPiece * Piece));
    }
}

TEST(WriterThread, WriteFailureWakesABuilderWaitingForRoom)
{
    Progress handedOn;
    std::size_t exchanges = 0;
    try {
        WriterThread thread(
            [&](std::string_view) {
                // Fails once the builder has handed on the whole ring and
                // has no room left to build in.
                handedOn.awaitAtLeast(Ring);
                throw DiskFull;
            },
            Piece, Ring);
        OutputBuffer out(
            [&](std::string_view filled) {
                handedOn.set(++exchanges);
                return thread.exchange(filled);
            },
            thread.firstRoom());
        PutInStretches(out, Pattern(10 * Piece));
        ADD_FAILURE() << "built the page";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), DiskFull.what());
    }
    EXPECT_EQ(exchanges, Ring);
}

TEST(WriterThread, BuilderFailureEndsTheWriterWaitingForPiecesOrWriting)
{
    const std::runtime_error unreadable("Cannot read file /src/unit1.pas: Input/output error");
    for (const bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "writer in the middle of a piece" : "writer waiting for a piece");
        Progress built;
        Progress writes;
        Written written;
        try {
            WriterThread thread(
                [&](std::string_view piece) {
                    written.pieces.emplace_back(piece);
                    writes.set(written.pieces.size());
                    // Held until the builder has given up.
                    if (writing)
                        built.awaitAtLeast(1);
                },
                Piece, Ring);
            OutputBuffer out = BufferOn(thread);
            PutInStretches(out, Pattern(2 * Piece + 5));
            // The first piece written, the second queued or being written.
            writes.awaitAtLeast(1);
            built.set(1);
            throw unreadable;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), unreadable.what());
        }
        EXPECT_GE(written.pieces.size(), 1u);
        EXPECT_LE(written.pieces.size(), 2u);
        EXPECT_TRUE(written.all() == Pattern(written.pieces.size() * Piece));
    }
}

} // namespace
} // namespace lanterna
