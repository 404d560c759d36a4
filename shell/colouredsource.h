#pragma once
// What the preview shows where no HTML viewer can show a page: the source the
// page was made from, as a rich-text document in the look of the run that
// made it, so that a rich-text field shows it coloured as the page is.

#include "convert/ansiformat.h"
#include "convert/run.h"
#include "shell/previewtext.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace lanterna {

struct ColouredSource {
    // A rich-text document (convert/rtfformat.h); empty when the page has no
    // source that can be shown.
    std::string rtf;
    // The page's colour, for the field's ground: a rich-text field leaves the
    // document's own page colour unread.
    Rgb background;

    bool operator==(const ColouredSource&) const = default;
};

// Built only when a face asks for it, and asked for, if at all, before the
// view's navigate returns. An empty function: the page has no source.
using ColouredSourceFunction = std::function<ColouredSource()>;

// The source at `sourcePath` as a run with `style` (nothing: a plain run)
// colours it into a rich-text document: the part of the source that
// PreviewLength(source, limit) gives, as the text preview shows of a page.
// Empty when the source cannot be read.
ColouredSource ColouredPreview(const std::string& sourcePath,
                               const std::optional<StyleSnapshot>& style,
                               std::size_t limit = PreviewByteLimit);

} // namespace lanterna
