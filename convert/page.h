#pragma once
// The page of a converted file, in the format its choices name: the HTML
// page (convert/htmlformat.h) unless they ask for another.

#include "convert/declarations.h"
#include "convert/highlighter.h"
#include "convert/pagechoices.h"
#include "convert/pagetext.h"
#include "convert/trail.h"
#include "convert/unitlinks.h"
#include "support/growingbuffer.h"
#include "support/paths.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

namespace lanterna {

// Page-wide settings of one conversion run.
struct PageSettings {
    std::string FontName;
    std::int32_t FontSize = 3;
    std::string BackgroundColor; // "#RRGGBB"
    std::string TextColor;       // "#RRGGBB"

    // Tahoma, size 3, black on white: the page of a run without colouring.
    static PageSettings Plain();
};

// How the source lines go into the page: escaped only, or highlighted.
struct Colouring {
    const MarkupTable& markup;
    HighlighterState& state;
    // What the markup needs in the page's head, whole lines: the style
    // sheet of markup that colours through one (CR LF after each line), the
    // rich-text document's
    // colours of its marked elements (no line end). Empty for tags that carry
    // their own look.
    std::string_view headLines = {};
};

// File-name part of the source path (after the last separator), with "a".."z"
// in upper case: C:\Src\Unit1.pas gives UNIT1.PAS.
std::string PageName(std::string_view sourcePath, std::string_view separators);

// The source path with its extension (from the last "." of the file-name
// part) replaced by `extension`, or `extension` appended when there is none.
std::string PagePath(std::string_view sourcePath, std::string_view separators,
                     std::string_view extension = ".htm");

// Reads sources one after another into one buffer kept between them: a run of
// thousands of files then neither zero-fills nor faults in fresh memory for
// each one. The buffer grows to the largest file read.
class SourceReader {
public:
    // The whole file in one read, valid until the next read. Throws
    // std::runtime_error naming the path and the reason when it cannot be
    // opened or read; anything but a regular file is refused unread ("Cannot
    // open file PATH: not a regular file").
    std::string_view read(const std::string& path);

private:
    GrowingBuffer buffer_;
};

// What a publishing run adds to its pages: the choices, and the links that
// only the run's whole list of sources can give.
struct PageExtras : PageChoices {
    // The relative link from the page of `sourcePath` to the page of the
    // unit `unitName` (any letter case), whose `in 'file'` text is `inFile`
    // (empty when the clause has none); nothing leaves the name plain.
    // A plain page links its units too. A run of several jobs calls it from
    // all of them at once.
    UnitLinkFunction unitLink;
    // The link from the page of `sourcePath` to the page of the file an
    // include directive names; called as unitLink is.
    IncludeLinkFunction includeLink = {};
    // With declarationAnchors, told each page's declarations; nothing tells
    // no one.
    DeclarationSink declarations;
    // The way back from each page to its index; nothing gives no trail.
    TrailFunction trail;
};

// The markup `format` colours `looks` with when it has one of its own (the
// terminal formats' sequences, with the background painted behind every line
// when `painted`); nothing leaves the choice to the run.
std::optional<MarkupTable> FormatMarkup(OutputFormat format, const ElementLooks& looks,
                                        bool painted = false);

// What FormatMarkup's markup needs in the page's head (the rich-text
// document's colours of its marked elements); empty for the others.
std::string FormatHeadLines(OutputFormat format, const ElementLooks& looks,
                            Syntax syntax = Syntax::Classic);

// One line of a page's frame, with its CR LF.
void PutLine(OutputBuffer& out, std::string_view line);

// The FONT tag that opens the heading and the source lines; its FACE with
// FallbackFaces' list (convert/sitelook.h) when `withFallback`.
std::string FontLine(const PageSettings& settings, bool withFallback = false);

// The head's Content-Type line for `charset`, a name IsCharsetName takes.
std::string ContentTypeLine(std::string_view charset);

// True for a name a Content-Type line can carry as it is: 1 to 40 of
// "A".."Z", "a".."z", "0".."9", ".", "_", ":" and "-".
bool IsCharsetName(std::string_view name);

// Throws std::invalid_argument ("Invalid character set name "NAME": use
// up to 40 letters, digits and . _ : - only") unless IsCharsetName(name).
void CheckCharsetName(std::string_view name);

// What one page is made of. Named fields rather than a row of positional
// arguments: four of them are text.
struct PageRequest {
    // As it goes into the title; its file-name part makes the heading.
    std::string_view sourcePath;
    std::string_view sourceText;
    const PageSettings& settings;
    // The generator stamp.
    std::string_view stamp;
    std::string_view separators = NativePathSeparators;
    // Null: a plain page, the source lines escaped only.
    const Colouring* colouring = nullptr;
    // Null: nothing added.
    const PageExtras* extras = nullptr;
    // "#RRGGBB" for the links of a page with the extras' site look
    // (PageLinkColour in convert/sitelook.h); empty leaves them the
    // browser's.
    std::string_view linkColour = {};
};

// Writes the complete page in the format of the extras' choices (the HTML
// page, every line ending with CR LF, without them) into `out`.
void PutPage(OutputBuffer& out, const PageRequest& request);

// The complete page in memory.
PageText BuildPage(const PageRequest& request);

} // namespace lanterna
