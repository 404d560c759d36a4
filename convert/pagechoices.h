#pragma once
// The choices a publishing run's user makes for every page, in a header of
// their own: a command line holds them without taking in the page's code.

#include "convert/outputformat.h"
#include "convert/syntax.h"

#include <string>

namespace lanterna {

// What a publishing run asks of every page, as its user chose it. The
// defaults ask nothing: the page is then byte for byte the classic one.
struct PageChoices {
    // Every source line led by its number, right-aligned to the widest, with
    // an anchor L<n>.
    bool lineNumbers = false;
    // Title and heading from the file name alone, so a published page does
    // not show the local folders, and as the name is written: the heading
    // and the page's own anchor keep its letter case rather than capitals.
    bool titleFromName = false;
    // Empty: no Content-Type line in the head. Else a name IsCharsetName
    // (convert/page.h) takes; the page refuses any other.
    std::string charset;
    // Colours through one STYLE block and a short element per marked token
    // instead of its font tag and its font flags' tags. The run builds that
    // markup (MakeCssMarkup) and hands it in as the page's Colouring; a
    // plain page has no colours to give it.
    bool css = false;
    // Only the coloured block, the page's PRE element byte for byte: no
    // head, heading or rule around it.
    bool fragment = false;
    // The published look: a fallback after the style's face and link
    // colours from the style (convert/sitelook.h); with css also an HTML5
    // head and line numbers kept out of selected text (convert/sitepage.h).
    bool site = false;
    // An anchor before the line of each type, procedure and function the
    // source declares at its top level (FindDeclarations), named as the
    // declaration writes it: a link to "Unit.htm#TShape" finds it. HTML
    // pages only.
    bool declarationAnchors = false;
    // What is written; the HTML page unless asked otherwise.
    OutputFormat format = OutputFormat::Html;
    // How the sources are read; the classic rules unless asked otherwise.
    Syntax syntax = Syntax::Classic;
    // The terminal formats only: the style's background painted behind every
    // line (PaintedTerminalMarkup in convert/ansiformat.h).
    bool background = false;

    bool operator==(const PageChoices&) const = default;
};

} // namespace lanterna
