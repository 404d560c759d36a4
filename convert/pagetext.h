#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

// The bytes of a page, held in pieces of up to a megabyte: building a large
// page never copies what is already written, and never zero-fills memory it
// is about to overwrite. A dropped page hands its pieces to a small pool of
// the thread that drops it, for the next page to write into: a run of
// thousands of pages would otherwise have the kernel fault in and zero fresh
// memory for every one of them.
class PageText {
public:
    PageText() = default;
    // A page holding a copy of `text`.
    explicit PageText(std::string_view text);
    PageText(PageText&& other) noexcept = default;
    PageText& operator=(PageText&& other) noexcept;
    ~PageText();

    std::size_t size() const;
    std::string str() const;
    // The pieces in order, for writing them out.
    std::vector<std::string_view> pieces() const;

private:
    friend class OutputBuffer;
    struct Piece {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };
    void recycle() noexcept;

    std::vector<Piece> pieces_;
};

// Where a streamed page goes, a filled piece at a time. It may throw: the
// page is then abandoned where it stands.
using PageSink = std::function<void(std::string_view bytes)>;

// Where a streamed page goes when the sink holds on to each filled piece for
// a while, as a writer on another thread does: it takes the piece and
// answers with the room, of at least OutputBuffer::MostRoom bytes, that the
// next piece is built in. It may throw, as a PageSink may.
using PieceExchange = std::function<std::span<char>(std::string_view filled)>;

// Appends bytes to a PageText being built, through a pointer into its last
// piece. The highlighter writes many short tags and stretches per line; this
// keeps each of them to a few instructions.
//
// With a sink the page is never held whole: each piece, once full, goes to
// the sink and is written over again, so a page of any size needs one piece
// of memory.
class OutputBuffer {
public:
    // The piece a streamed page is written through: large enough that the
    // sink's calls cost nothing, small enough to stay in the processor's
    // cache between filling it and handing it on.
    static constexpr std::size_t StreamPieceSize = std::size_t(256) << 10;

    // `firstPieceSize`: a guess of the whole size, used when no spare piece
    // is at hand; later pieces are larger.
    explicit OutputBuffer(std::size_t firstPieceSize = 4096);
    // A streamed page: bytes reach `sink` in order, in pieces of at most
    // `pieceSize` bytes, when a piece is full and at flush().
    // `pieceSize` at least MostRoom.
    explicit OutputBuffer(PageSink sink, std::size_t pieceSize = StreamPieceSize);
    // A streamed page built in `firstRoom`, then in the rooms `exchange`
    // hands back for the pieces it takes.
    OutputBuffer(PieceExchange exchange, std::span<char> firstRoom);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void put(char c)
    {
        if (cur_ == end_)
            newPiece(1);
        *cur_++ = c;
    }

    void put(std::string_view text)
    {
        if (static_cast<std::size_t>(end_ - cur_) >= text.size()) {
            CopyBytes(cur_, text.data(), text.size());
            cur_ += text.size();
        } else {
            putAcrossPieces(text);
        }
    }

    // Writes "&", "<" and ">" as "&amp;", "&lt;" and "&gt;".
    void putEscaped(std::string_view text);

    // The most room() gives at once.
    static constexpr std::size_t MostRoom = 1024;

    // Room for `n` bytes, no more than MostRoom, at the returned pointer, for
    // a caller that writes a token and its tags in one go and hands the end
    // of what it wrote to commit(): one check of the room instead of one per
    // piece of text.
    char* room(std::size_t n)
    {
        if (static_cast<std::size_t>(end_ - cur_) < n)
            newPiece(n);
        return cur_;
    }
    void commit(char* end) { cur_ = end; }

    // Copies `text` to `dst` and returns the end of the copy.
    static char* Append(char* dst, std::string_view text)
    {
        CopyBytes(dst, text.data(), text.size());
        return dst + text.size();
    }

    // The page written so far; the buffer is empty afterwards. Only without
    // a sink.
    PageText take();

    // Hands what is not yet in the sink to it. Only with a sink.
    void flush();

private:
    // Short copies inline, in overlapping 8-byte moves; long ones to memcpy.
    static void CopyBytes(char* dst, const char* src, std::size_t n);

    void newPiece(std::size_t atLeast);
    void closePiece();
    void putAcrossPieces(std::string_view text);

    void startRoom(std::span<char> room);

    PageText page_;
    PieceExchange exchange_;
    std::size_t nextPieceSize_;
    char* begin_ = nullptr;
    char* cur_ = nullptr;
    char* end_ = nullptr;
};

inline void OutputBuffer::CopyBytes(char* dst, const char* src, std::size_t n)
{
    // Two moves from both ends, overlapping in the middle, cover every size
    // of a class: no loop, so no mispredicted exit for tags and short words.
    if (n > 64) {
        std::char_traits<char>::copy(dst, src, n);
    } else if (n > 32) {
        __builtin_memcpy(dst, src, 32);
        __builtin_memcpy(dst + n - 32, src + n - 32, 32);
    } else if (n > 16) {
        __builtin_memcpy(dst, src, 16);
        __builtin_memcpy(dst + n - 16, src + n - 16, 16);
    } else if (n >= 8) {
        __builtin_memcpy(dst, src, 8);
        __builtin_memcpy(dst + n - 8, src + n - 8, 8);
    } else if (n >= 4) {
        __builtin_memcpy(dst, src, 4);
        __builtin_memcpy(dst + n - 4, src + n - 4, 4);
    } else if (n > 0) {
        dst[0] = src[0];
        dst[n / 2] = src[n / 2];
        dst[n - 1] = src[n - 1];
    }
}

} // namespace lanterna
