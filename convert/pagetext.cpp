#include "convert/pagetext.h"

#include "convert/bytescan.h"
#include "convert/htmltext.h"
#include "support/perthread.h"

#include <algorithm>
#include <cstring>

namespace lanterna {

namespace {

constexpr std::size_t LargestPiece = std::size_t(1) << 20;
// Below this a guess is a short text, not a page, and gets a piece its size.
constexpr std::size_t SmallestWholePiece = 4096;
// Enough for the largest pages of the Free Pascal sources (code-page tables
// of 4-5 MB, about 20 pieces each); with 8 those pages faulted in most of
// their pieces afresh. More would only hold memory that a long-lived
// program rarely needs again.
constexpr std::size_t SparePiecesKept = 32;

// Full-size pieces of pages already dropped on this thread. Their memory is
// faulted in already, and a page of a different thread never waits for it.
struct SparePieces {
    SparePieces() { pieces.reserve(SparePiecesKept); }
    std::vector<std::unique_ptr<char[]>> pieces;
};

SparePieces* Spares()
{
    return PerThreadCache<SparePieces>();
}

} // namespace

PageText& PageText::operator=(PageText&& other) noexcept
{
    if (this != &other) {
        recycle();
        pieces_ = std::move(other.pieces_);
        other.pieces_.clear();
    }
    return *this;
}

PageText::~PageText()
{
    recycle();
}

void PageText::recycle() noexcept
{
    if (SparePieces* spares = Spares()) {
        for (auto& piece : pieces_) {
            if (piece.capacity == LargestPiece && spares->pieces.size() < SparePiecesKept)
                spares->pieces.push_back(
                    std::move(piece.bytes)); // within the reserve: never throws
        }
    }
    pieces_.clear();
}

PageText::PageText(std::string_view text)
{
    OutputBuffer out(text.size());
    out.put(text);
    *this = out.take();
}

std::size_t PageText::size() const
{
    std::size_t total = 0;
    for (const auto& piece : pieces_)
        total += piece.size;
    return total;
}

std::string PageText::str() const
{
    std::string whole;
    whole.reserve(size());
    for (const auto& piece : pieces_)
        whole.append(piece.bytes.get(), piece.size);
    return whole;
}

std::vector<std::string_view> PageText::pieces() const
{
    std::vector<std::string_view> views;
    views.reserve(pieces_.size());
    for (const auto& piece : pieces_)
        views.emplace_back(piece.bytes.get(), piece.size);
    return views;
}

OutputBuffer::OutputBuffer(std::size_t firstPieceSize)
    : nextPieceSize_(std::clamp(firstPieceSize, std::size_t(64), LargestPiece))
{
}

OutputBuffer::OutputBuffer(PageSink sink, std::size_t pieceSize)
    : nextPieceSize_(std::max(pieceSize, MostRoom))
{
    // One piece of exactly that size, written over for the whole page.
    page_.pieces_.push_back({std::unique_ptr<char[]>(new char[nextPieceSize_]), 0, nextPieceSize_});
    const std::span<char> room(page_.pieces_.back().bytes.get(), nextPieceSize_);
    exchange_ = [sink = std::move(sink), room](std::string_view filled) {
        sink(filled);
        return room;
    };
    startRoom(room);
}

OutputBuffer::OutputBuffer(PieceExchange exchange, std::span<char> firstRoom)
    : exchange_(std::move(exchange))
    , nextPieceSize_(firstRoom.size())
{
    startRoom(firstRoom);
}

void OutputBuffer::startRoom(std::span<char> room)
{
    begin_ = cur_ = room.data();
    end_ = begin_ + room.size();
}

void OutputBuffer::flush()
{
    if (cur_ != begin_) {
        // Emptied first: a sink that throws leaves nothing to hand on twice.
        const std::string_view bytes(begin_, static_cast<std::size_t>(cur_ - begin_));
        cur_ = begin_;
        startRoom(exchange_(bytes));
    }
}

void OutputBuffer::closePiece()
{
    if (begin_)
        page_.pieces_.back().size = static_cast<std::size_t>(cur_ - begin_);
}

void OutputBuffer::newPiece(std::size_t atLeast)
{
    if (exchange_) {
        flush();
        return;
    }
    closePiece();
    SparePieces* const spares = Spares();
    if (spares && !spares->pieces.empty() && atLeast <= LargestPiece) {
        page_.pieces_.push_back({std::move(spares->pieces.back()), 0, LargestPiece});
        spares->pieces.pop_back();
    } else {
        // Anything like a page gets a whole piece, which can then serve any
        // later page: malloc hands memory of that size back to the kernel
        // when it is freed, and faults it in afresh on the next page. Only
        // the bytes written are ever touched, so a short page costs no more.
        const std::size_t size =
            std::max(atLeast, nextPieceSize_ >= SmallestWholePiece ? LargestPiece : nextPieceSize_);
        // new char[] leaves the bytes uninitialised: they are written before read.
        page_.pieces_.push_back({std::unique_ptr<char[]>(new char[size]), 0, size});
    }
    begin_ = cur_ = page_.pieces_.back().bytes.get();
    end_ = begin_ + page_.pieces_.back().capacity;
    nextPieceSize_ = LargestPiece;
}

void OutputBuffer::putAcrossPieces(std::string_view text)
{
    while (!text.empty()) {
        if (cur_ == end_)
            newPiece(1);
        const auto n = std::min(text.size(), static_cast<std::size_t>(end_ - cur_));
        std::memcpy(cur_, text.data(), n);
        cur_ += n;
        text.remove_prefix(n);
    }
}

void OutputBuffer::putEscaped(std::string_view text)
{
    if (text.size() < 16
        && static_cast<std::size_t>(end_ - cur_) >= text.size() * HtmlText::MostGrowth) {
        // Most marked stretches are a few characters: a plain loop beats the
        // setup of a vector search.
        char* out = cur_;
        for (char c : text) {
            switch (c) {
            case '&':
                std::memcpy(out, "&amp;", 5);
                out += 5;
                break;
            case '<':
                std::memcpy(out, "&lt;", 4);
                out += 4;
                break;
            case '>':
                std::memcpy(out, "&gt;", 4);
                out += 4;
                break;
            default:
                *out++ = c;
            }
        }
        cur_ = out;
        return;
    }
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        const char* special = detail::FindAnyOf3(p, end, '&', '<', '>');
        put(std::string_view(p, static_cast<std::size_t>(special - p)));
        if (special == end)
            return;
        put(*special == '&' ? std::string_view("&amp;") : *special == '<' ? "&lt;" : "&gt;");
        p = special + 1;
    }
}

PageText OutputBuffer::take()
{
    closePiece();
    begin_ = cur_ = end_ = nullptr;
    PageText page = std::move(page_);
    page_ = PageText();
    return page;
}

} // namespace lanterna
