#pragma once
// Every output format's type, for the engine's code that picks one at run
// time and compiles its work for each. A new format is a type with the
// members of HtmlFormat, a value of OutputFormat and its case here.

#include "convert/ansiformat.h"
#include "convert/htmlformat.h"
#include "convert/outputformat.h"
#include "convert/rtfformat.h"

namespace lanterna {

// `work` called with a value of the type of `format`.
template <class Work>
decltype(auto) WithFormat(OutputFormat format, Work&& work)
{
    // The page of nearly every run first, with one test before it.
    if (format == OutputFormat::Html) [[likely]]
        return work(HtmlFormat{});
    switch (format) {
    case OutputFormat::Ansi:
        return work(AnsiFormat{});
    case OutputFormat::Ansi256:
        return work(Ansi256Format{});
    case OutputFormat::Rtf:
        return work(RtfFormat{});
    case OutputFormat::Html:
        break;
    }
    return work(HtmlFormat{});
}

} // namespace lanterna
