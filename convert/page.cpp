#include "convert/page.h"

#include "convert/escape.h"
#include "convert/stamp.h"
#include "support/paths.h"
#include "support/readfile.h"
#include "support/ascii.h"

#include <cstdint>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace lanterna {

namespace {

constexpr std::string_view Eol = "\r\n";

void PutLine(OutputBuffer& out, std::string_view line)
{
    out.put(line);
    out.put(Eol);
}

std::string FontLine(const PageSettings& settings)
{
    return "<FONT FACE=\"" + settings.FontName + "\" SIZE=\"" + std::to_string(settings.FontSize)
           + "\" COLOR=\"" + settings.TextColor + "\">";
}

void PutHead(OutputBuffer& out, std::string_view sourcePath, const PageSettings& settings,
             std::string_view stamp, std::string_view separators)
{
    const std::string name = EscapeHtmlInLine(PageName(sourcePath, separators));
    const std::string fontLine = FontLine(settings);
    PutLine(out, "<HTML>");
    PutLine(out, "<HEAD>");
    PutLine(out, "<TITLE>" + EscapeHtmlInLine(sourcePath) + "</TITLE>");
    PutLine(out, GeneratorLine(stamp));
    PutLine(out, "</HEAD>");
    PutLine(out, "<BODY BGCOLOR=\"" + settings.BackgroundColor + "\">");
    PutLine(out, fontLine);
    PutLine(out, "<A NAME=" + name + "><CENTER><H3>" + name + "</H3></CENTER></A>");
    PutLine(out, "</FONT>");
    PutLine(out, "<HR>");
    PutLine(out, "<PRE>");
    PutLine(out, fontLine);
}

void PutTail(OutputBuffer& out)
{
    PutLine(out, "</FONT>");
    PutLine(out, "</PRE>");
    PutLine(out, "</BODY>");
    PutLine(out, "</HTML>");
}

// Has the kernel provide the memory of a large fresh buffer in one call,
// rather than one fault per page as the read fills it: in a virtual machine
// the faults cost as much as reading the file. Only a hint; nothing happens
// where it is unknown.
void PopulateForWriting([[maybe_unused]] char* bytes, [[maybe_unused]] std::size_t size)
{
#ifdef MADV_POPULATE_WRITE
    constexpr std::size_t PageSize = 4096;
    const auto first = (reinterpret_cast<std::uintptr_t>(bytes) + PageSize - 1) & ~(PageSize - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(bytes) + size) & ~(PageSize - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
}

} // namespace

PageSettings PageSettings::Plain()
{
    return {"Tahoma", 3, "#FFFFFF", "#000000"};
}

std::string PageName(std::string_view sourcePath, std::string_view separators)
{
    return AsciiUpper(std::string(FileNamePart(sourcePath, separators)));
}

std::string PagePath(std::string_view sourcePath, std::string_view separators)
{
    const auto nameStart = sourcePath.size() - FileNamePart(sourcePath, separators).size();
    const auto dot = sourcePath.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
    return std::string(sourcePath.substr(0, hasExtension ? dot : sourcePath.size())) + ".htm";
}

std::vector<std::string_view> SplitSourceLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    ForEachSourceLine(text, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::string ReadSourceFile(const std::string& path)
{
    SourceReader reader;
    return std::string(reader.read(path));
}

void SourceReader::reserve(std::size_t capacity)
{
    if (capacity <= capacity_)
        return;
    // new char[] leaves the bytes uninitialised: the read fills them.
    buffer_.reset(new char[capacity]);
    capacity_ = capacity;
    PopulateForWriting(buffer_.get(), capacity);
}

void SourceReader::grow(std::size_t kept)
{
    std::unique_ptr<char[]> old = std::move(buffer_);
    const std::size_t capacity = capacity_ * 2;
    buffer_.reset(new char[capacity]);
    capacity_ = capacity;
    std::memcpy(buffer_.get(), old.get(), kept);
}

std::string_view SourceReader::read(const std::string& path)
{
    ReadableFile file(path);
    // Room for one byte beyond the size: the whole file comes in one read and
    // the buffer never grows for it. A file that grows meanwhile is read on
    // to its new end all the same.
    reserve(static_cast<std::size_t>(file.size()) + 1);
    std::size_t size = 0;
    for (;;) {
        if (size == capacity_)
            grow(size);
        const std::size_t got = file.read(buffer_.get() + size, capacity_ - size);
        if (got == 0)
            break;
        size += got;
    }
    return {buffer_.get(), size};
}

void PutPage(OutputBuffer& out, const PageRequest& request)
{
    const Colouring* const colouring = request.colouring;
    PutHead(out, request.sourcePath, request.settings, request.stamp, request.separators);
    ForEachSourceLine(request.sourceText, [&](std::string_view line) {
        if (colouring)
            changeline(line, colouring->state, colouring->markup, out);
        else
            out.putEscaped(line);
        out.put(Eol);
    });
    PutTail(out);
}

PageText BuildPage(const PageRequest& request)
{
    // A first guess at the size: markup roughly triples a source.
    OutputBuffer out(1024 + request.sourceText.size() * (request.colouring ? 3 : 1));
    PutPage(out, request);
    return out.take();
}

} // namespace lanterna
