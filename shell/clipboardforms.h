#pragma once
// What "Copy as formatted text" puts on the clipboard: the current entry's
// text in several forms at once, each for the programs that paste it best.
// The presenter builds the list; a face puts every form it is given.

#include "convert/run.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

enum class ClipboardKind : std::uint8_t {
    // The page's PRE block: "HTML Format" on Windows (ClipboardHtmlFormat
    // wraps it), text/html elsewhere.
    Html,
    // The rich-text document of the source, as the RTF format writes it:
    // "Rich Text Format" on Windows, text/rtf elsewhere.
    Rtf,
    // The source itself: CF_TEXT on Windows, text/plain elsewhere.
    PlainText,
};

struct ClipboardForm {
    ClipboardKind kind;
    std::string bytes;
    bool operator==(const ClipboardForm&) const = default;
};

using ClipboardForms = std::vector<ClipboardForm>;

// More than this in all forms together is refused: a paste of it would hold
// the receiving program up, and a page is the better way to hand it over.
inline constexpr std::size_t ClipboardLimit = 16 * 1024 * 1024;

inline constexpr const char* CopyEmptyListMessage =
    "Add a file to the list, then copy it as formatted text.";
inline constexpr const char* CopyNoCurrentEntryMessage =
    "No file in the list is current: click the file to copy.";

// "PATH is too large to copy: ..." for a source whose forms come to more
// than ClipboardLimit.
std::string TooLargeToCopyMessage(const std::string& sourcePath);

// The forms of the source at `sourcePath`, whose text is `sourceText`, as a
// run with `settings` colours it: the HTML page's PRE block, the rich-text
// document, then the text.
ClipboardForms CopiedForms(const std::string& sourcePath, std::string_view sourceText,
                           const RunSettings& settings);

// The bytes of every form together.
std::size_t TotalSize(const ClipboardForms& forms);

// `fragment` as the Windows "HTML Format" carries it: a header of byte
// offsets (Version, StartHTML, EndHTML, StartFragment, EndFragment; ten
// digits each) before a document whose body holds the fragment between the
// StartFragment and EndFragment comments.
std::string ClipboardHtmlFormat(std::string_view fragment);

} // namespace lanterna
