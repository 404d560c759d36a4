#pragma once
#include "convert/pagetext.h"
#include "support/replacefile.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lanterna {

// Writes `page` (lines already ending in CR LF) as the file `path`,
// replacing any file of that name without asking. The bytes go to a new file
// that takes the old file's place in one step: a failure or a kill never
// leaves a half-written page where a good one was, nor a temporary file
// beside it. The new file keeps the read, write and execute bits of the
// regular file it replaces. A page this user may not write (see LookAtFile)
// is refused and left as it was, as creating or truncating it would be.
// Throws std::runtime_error("Cannot create file PATH: reason") when the file
// cannot be created or put in place, and "Cannot write file PATH: reason"
// when writing fails.
void WritePageFile(const std::string& path, const PageText& page);

// WritePageFile for a caller that has just asked LookAtFile(path): a run
// looks at each page's place once, not once to check it and once to write.
void WritePageFile(const std::string& path, const PageText& page,
                   const std::optional<ExistingFile>& old);

// Which thread writes a streamed page's pieces to the file.
enum class PageWriter {
    // The one building the page, between pieces.
    Builder,
    // One of its own, while the builder goes on with the next pieces
    // (WriterThread).
    OwnThread,
};

// Sources from this size on have their pages written on a thread of their
// own. The page of a megabyte of Pascal, about 3.3 MB, took about 1 ms to
// write; starting the thread and its ring took 0.2 to 1 ms.
inline constexpr std::size_t SmallestSourceForWriterThread = std::size_t(1) << 20;

// The writer for the page of a source of `sourceSize` bytes.
PageWriter WriterForSource(std::size_t sourceSize);

// A page written as it is built: `put` writes it into the buffer it is
// given, whose filled pieces `writer` hands to `write` in order, so the page
// is never held whole. What `write` throws stops the page there and passes
// through, as what `put` throws does; either writer hands on the same bytes.
void StreamPage(PageWriter writer, const PageSink& write,
                const std::function<void(OutputBuffer&)>& put);

// WritePageFile for a page written as it is built: `put` writes it into the
// buffer it is given, whose filled pieces go to the new file as they fill,
// so the page is never held whole. Whatever `put` throws leaves things as a
// failed write does: the old page untouched and no temporary file. Either
// writer writes the same bytes and fails with the same message.
void StreamPageFile(const std::string& path, const std::optional<ExistingFile>& old,
                    PageWriter writer, const std::function<void(OutputBuffer&)>& put);

// Joins lines with CR LF after every one, the last one too.
std::string JoinPageLines(const std::vector<std::string>& lines);

} // namespace lanterna
