#include "convert/pagefile.h"

#include "convert/writerthread.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace lanterna {

void WritePageFile(const std::string& path, const PageText& page)
{
    WritePageFile(path, page, LookAtFile(path));
}

namespace {

// Refuses what may not be replaced, then lets `write` fill the new file and
// puts it in place.
template <typename Write>
void ReplacePage(const std::string& path, const std::optional<ExistingFile>& old, Write&& write)
{
    // Replacing needs only the folder's permission; creating or truncating
    // the page, as the user expects, needs the page's own.
    if (old && !old->writable)
        throw std::runtime_error("Cannot create file " + path + ": " + std::strerror(EACCES));
    const std::optional<std::uint32_t> oldMode = old ? std::optional(old->mode) : std::nullopt;
    ReplacementFile file(path, ReplacementMode(oldMode, ProcessUmask()));
    write(file);
    file.putInPlace();
}

} // namespace

void WritePageFile(const std::string& path, const PageText& page,
                   const std::optional<ExistingFile>& old)
{
    ReplacePage(path, old, [&](ReplacementFile& file) {
        // One write per piece: writev over the same pieces was measured a
        // third slower on Linux, which copies a single buffer into the page
        // cache faster than a list of them.
        for (const auto piece : page.pieces())
            file.write(piece);
    });
}

PageWriter WriterForSource(std::size_t sourceSize)
{
    return sourceSize >= SmallestSourceForWriterThread ? PageWriter::OwnThread
                                                       : PageWriter::Builder;
}

void StreamPage(PageWriter writer, const PageSink& write,
                const std::function<void(OutputBuffer&)>& put)
{
    if (writer == PageWriter::Builder) {
        OutputBuffer out(write);
        put(out);
        out.flush();
        return;
    }
    WriterThread thread(write);
    OutputBuffer out([&thread](std::string_view filled) { return thread.exchange(filled); },
                     thread.firstRoom());
    put(out);
    out.flush();
    thread.finish();
}

void StreamPageFile(const std::string& path, const std::optional<ExistingFile>& old,
                    PageWriter writer, const std::function<void(OutputBuffer&)>& put)
{
    ReplacePage(path, old, [&](ReplacementFile& file) {
        // The writer thread is gone before the file is put in place or
        // dropped: it touches the file no more once the builder goes on or
        // fails.
        StreamPage(
            writer, [&file](std::string_view bytes) { file.write(bytes); }, put);
    });
}

std::string JoinPageLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace lanterna
