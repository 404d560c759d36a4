// Every option of lanterna-convert, one row each: what it is called, what it
// sets and how the help describes it. The manual page describes each too.
#include "cli/options.h"
#include "convert/page.h"
#include "support/ascii.h"

#include <algorithm>
#include <charconv>

namespace lanterna::cli {

namespace {

// ParseJobCount uses this bound both for its test and for the wording of its refusal, so the two
// change together. The help of --jobs does not mention the limit.
constexpr unsigned MaxJobs = 1024;

// The extensions of a list, lower case and without their dot ("pas,.DPR"
// gives "pas", "dpr"): no item may be empty or hold a path separator.
std::vector<std::string> ParseExtensionList(const std::string& list)
{
    // Items are stored in the order given, and a repeated one is stored again: "pas,PAS" gives
    // "pas", "pas". Whoever searches with the list must not rely on its items being distinct.
    std::vector<std::string> extensions;
    std::size_t start = 0;
    // The loop ends only from inside: by a throw at a refused item, or by the return once the item
    // that reaches the end of the list is stored. Any other pass moves start beyond a comma, so it
    // cannot run on.
    while (true) {
        // find gives npos when no comma is left, and min turns that into list.size(), so the last
        // item is cut like the ones before it. In "pas,.DPR", 8 characters long, the first pass
        // gets comma 3 and the item "pas"; the second starts at 4, gets 8 and the item ".DPR".
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string item = list.substr(start, comma - start);
        // One leading dot goes and no more: "..pas" is stored as ".pas", and the inner dot of
        // "tar.gz" stays.
        if (item.starts_with('.'))
            item.erase(0, 1);
        // Tested once the dot is gone, so that "." is refused along with the empty items of "",
        // "pas,,dpr" and "pas,". The message quotes the whole list, because an empty item would
        // show the user nothing.
        if (item.empty())
            throw ValueRefused("needs extensions such as pas,dpr, not " + Quoted(list));
        // Both kinds of slash are refused whatever the platform. The item is quoted without its
        // leading dot, so "./src" is reported as "/src".
        if (item.find_first_of("/\\") != std::string::npos)
            throw ValueRefused("takes extensions, not paths: " + Quoted(item));
        // Lowering comes after the checks, so that a refusal quotes the item in the letter case it
        // was typed in.
        extensions.push_back(AsciiLower(std::move(item)));
        // The test is on comma and not on the next start: a comma that is the list's last
        // character still leads to one more pass, which finds the empty item after it and refuses
        // the list.
        if (comma == list.size())
            return extensions;
        // After a trailing comma start equals list.size(). substr accepts that position and gives
        // an empty string; it would throw only for a position beyond it.
        start = comma + 1;
    }
}

// A whole number from 1 to MaxJobs.
unsigned ParseJobCount(const std::string& text)
{
    // from_chars leaves its target alone when it finds no number or one that does not fit, so jobs
    // then still holds 0, which the range test would refuse too.
    unsigned jobs = 0;
    const char* const end = text.data() + text.size();
    // For an unsigned target from_chars takes neither blanks nor a sign in front, and it ignores
    // the locale: " 4", "+4" and "-1" fail at their first character. Leading zeros are accepted,
    // so "08" is 8.
    const auto [stop, error] = std::from_chars(text.data(), end, jobs);
    // The test of stop refuses a number with something after it: "4x" parses as 4 without an error
    // but stops at the x. A number too large for unsigned arrives as an error and not as a wrapped
    // value. Of those that parse whole, "1" and "1024" pass, while "0" and "1025" are out of
    // range.
    if (text.empty() || error != std::errc() || stop != end || jobs < 1 || jobs > MaxJobs)
        throw ValueRefused("takes a number from 1 to " + std::to_string(MaxJobs) + ", not "
                           + Quoted(text));
    return jobs;
}

// The folder is returned as typed. Nothing here looks at the disk, so a folder that is missing or
// cannot be written to is not noticed while the options are read.
std::string ParseOutputDir(const std::string& text)
{
    if (text.empty())
        throw ValueRefused("needs a folder, not ''");
    return text;
}

// Whether the title comes from the file name: "name" does, "path" (the
// default) does not.
bool ParseTitleSource(const std::string& text)
{
    // The match is exact, letter case included, so "Name" is refused. Past this test only two
    // values are left, which is why the comparison in the return can stand for both: false there
    // means "path".
    if (text != "name" && text != "path")
        throw ValueRefused("takes name or path, not " + Quoted(text));
    return text == "name";
}

// Only the empty title is refused; one made of blanks passes. The text is returned as typed, with
// no characters escaped for HTML at this point.
std::string ParseIndexTitle(const std::string& text)
{
    if (text.empty())
        throw ValueRefused("needs a title, not ''");
    return text;
}

// IsCharsetName alone settles which names pass. The name is returned in the letter case it was
// typed in, not in a normal form.
std::string ParseCharset(const std::string& text)
{
    if (!IsCharsetName(text))
        throw ValueRefused("takes a character set name such as utf-8, not " + Quoted(text));
    return text;
}

// The four names are matched exactly, so "HTML" is refused. A new format needs a branch here, its
// name in the refusal and a mention in the help of --to, as none of these is derived from another.
OutputFormat ParseFormat(const std::string& text)
{
    if (text == "html")
        return OutputFormat::Html;
    if (text == "rtf")
        return OutputFormat::Rtf;
    if (text == "ansi")
        return OutputFormat::Ansi;
    if (text == "ansi256")
        return OutputFormat::Ansi256;
    throw ValueRefused("takes html, rtf, ansi or ansi256, not " + Quoted(text));
}

// SyntaxNamed decides which names exist, but the refusal below spells out two of them by hand, as
// does the help of --syntax. A syntax added there has to be added to both texts.
Syntax ParseSyntax(const std::string& text)
{
    if (const auto syntax = SyntaxNamed(text))
        return *syntax;
    throw ValueRefused("takes classic or modern, not " + Quoted(text));
}

// Nothing, as "--color" alone gives, colours always.
ColorChoice ParseColorChoice(const std::string& text)
{
    // The row of --color sets valueOptional and has no valueNeeded, so an empty value has to mean
    // something here and is not refused as in the other parsers. A run without --color does not
    // come through here, so the default that the help gives as auto is not set in this function.
    if (text.empty() || text == "always")
        return ColorChoice::Always;
    // Auto is passed on undecided: this function knows nothing of where the output goes, so the
    // choice between colour and plain text is left to code that does.
    if (text == "auto")
        return ColorChoice::Auto;
    if (text == "never")
        return ColorChoice::Never;
    throw ValueRefused("takes auto, always or never, not " + Quoted(text));
}

// The help's descriptions are laid out by hand, examples included: the
// column they start at is HelpColumn.
constexpr OptionRow Table[] = {
    {.name = "--style",
     .valueName = "N|NAME",
     .valueNeeded = "a style number or name",
     .take = [](Options& o, const std::string& value) { o.style = value; },
     .help = "colour with stored style number N, or the first style\n"
             "called NAME (default: the style last chosen in the main\n"
             "window, else style 0)      e.g. --style 2, --style Default"},
    {.name = "--plain",
     .take = [](Options& o, const std::string&) { o.plain = true; },
     .help = "no colouring: Tahoma, size 3, black on white; the settings\n"
             "store is neither read nor written"},
    {.name = "--list-styles",
     .take = [](Options& o, const std::string&) { o.listStyles = true; },
     .help = "print \"number<TAB>name\" for every stored style and stop"},
    {.name = "--export-style",
     .valueName = "N|NAME",
     .valueNeeded = "a style number or name",
     .take = [](Options& o, const std::string& value) { o.exportStyle = value; },
     .help = "print stored style N, or the first one called NAME, as a\n"
             "style file and stop          e.g. --export-style 2 > my.style"},
    {.name = "--import-style",
     .valueName = "FILE",
     .valueNeeded = "a style file",
     .take = [](Options& o, const std::string& value) { o.importStyle = value; },
     .help = "store a style file's style as a new style, under the next\n"
             "number, unless a style of its name is stored\n"
             "                             e.g. --import-style my.style"},
    {.name = "--replace",
     .take = [](Options& o, const std::string&) { o.replace = true; },
     .help = "with --import-style: overwrite the style of that name"},
    {.name = "--ext",
     .valueName = "LIST",
     .valueNeeded = "a list of extensions",
     .take = [](Options& o, const std::string& value) { o.extensions = ParseExtensionList(value); },
     .help = "what a FOLDER is searched for: extensions, comma-separated,\n"
             "letter case ignored          e.g. --ext pas,inc"},
    {.name = "--jobs",
     .valueName = "N",
     .valueNeeded = "a number of jobs",
     .take = [](Options& o, const std::string& value) { o.jobs = ParseJobCount(value); },
     .help = "convert N files at a time (default: one per core)\n"
             "                             e.g. --jobs 1"},
    {.name = "--quiet",
     .shortName = "-q",
     .take = [](Options& o, const std::string&) { o.quiet = true; },
     .help = "print neither page paths nor progress, only failures"},
    {.name = "--stdout",
     .take = [](Options& o, const std::string&) { o.toStdout = true; },
     .help = "write each FILE's result on standard output, in order,\n"
             "not in a page file; a FILE - reads standard input and\n"
             "does the same                e.g. --stdout - < unit.pas"},
    {.name = "--to",
     .valueName = "FORMAT",
     .valueNeeded = "a format",
     .take = [](Options& o, const std::string& value) { o.page.format = ParseFormat(value); },
     .help = "html (default), rtf (a rich-text document; files get\n"
             ".rtf), or terminal colours: ansi (24-bit) or ansi256;\n"
             "files get .ans               e.g. --to ansi256"},
    {.name = "--color",
     .valueName = "WHEN",
     .take = [](Options& o, const std::string& value) { o.color = ParseColorChoice(value); },
     .help = "with --to ansi or ansi256: always (as --color alone), never\n"
             "(the plain source), or auto (default): always for files,\n"
             "on standard output only when it is a terminal",
     .valueOptional = true},
    {.name = "--syntax",
     .valueName = "NAME",
     .valueNeeded = "a syntax",
     .take = [](Options& o, const std::string& value) { o.page.syntax = ParseSyntax(value); },
     .help = "classic (default): the rules every page was made by; or\n"
             "modern: today's numbers, &names, ''' strings, reserved\n"
             "words and {$...} directives  e.g. --syntax modern"},
    {.name = "--background",
     .take = [](Options& o, const std::string&) { o.page.background = true; },
     .help = "with --to ansi or ansi256: the style's background behind\n"
             "every line, to the terminal's edge, and its text colour\n"
             "on the plain text; reset at each line end"},
    {.name = "--help",
     .shortName = "-h",
     .take = [](Options& o, const std::string&) { o.help = true; },
     .help = "show this text"},
    {.name = "--version",
     .take = [](Options& o, const std::string&) { o.version = true; },
     .help = "print the program's name and version and stop",
     .underLongNames = true},
    {.name = "--", .help = "every argument after this one is a FILE", .endsOptions = true},

    {.name = "--output-dir",
     .valueName = "DIR",
     .valueNeeded = "a folder",
     .take = [](Options& o, const std::string& value) { o.outputDir = ParseOutputDir(value); },
     .help = "write the pages under DIR, mirroring each source's path\n"
             "below the FOLDER it was found in (a FILE goes straight to\n"
             "DIR); missing folders are made  e.g. --output-dir site",
     .group = OptionGroup::Publishing},
    {.name = "--index",
     .take = [](Options& o, const std::string&) { o.index = true; },
     .help = "also write index.htm at the top of each tree of pages:\n"
             "a link to every page, with its source's size, under a\n"
             "section per folder when they sit in several; each page\n"
             "links back to it under its heading",
     .group = OptionGroup::Publishing},
    {.name = "--index-title",
     .valueName = "TEXT",
     .valueNeeded = "a title",
     .take = [](Options& o, const std::string& value) { o.indexTitle = ParseIndexTitle(value); },
     .help = "with --index: the index's title and heading (default: its\n"
             "folder's)                    e.g. --index-title \"My units\"",
     .group = OptionGroup::Publishing},
    {.name = "--anchors",
     .take = [](Options& o, const std::string&) { o.page.declarationAnchors = true; },
     .help = "an anchor for each type, procedure and function a unit\n"
             "declares, as Unit.htm#TShape; with --index, the index\n"
             "lists them under each page",
     .group = OptionGroup::Publishing},
    {.name = "--line-numbers",
     .take = [](Options& o, const std::string&) { o.page.lineNumbers = true; },
     .help = "number every line of a page, each with an anchor L<n>",
     .group = OptionGroup::Publishing},
    {.name = "--links",
     .take = [](Options& o, const std::string&) { o.links = true; },
     .help = "link the units in uses clauses, and the files include\n"
             "directives name ({$I x.inc}), to their pages, when they\n"
             "are converted in the same run",
     .group = OptionGroup::Publishing},
    {.name = "--keep-extension",
     .take = [](Options& o, const std::string&) { o.keepExtension = true; },
     .help = "name each page after the whole file name, so that x.inc\n"
             "and x.pp get pages of their own: x.inc.htm, x.pp.htm",
     .group = OptionGroup::Publishing},
    {.name = "--title",
     .valueName = "name|path",
     .valueNeeded = "name or path",
     .take = [](Options& o,
                const std::string& value) { o.page.titleFromName = ParseTitleSource(value); },
     .help = "name: the title from the file name alone and the heading\n"
             "as the name is written; path: the title from the whole\n"
             "path, the heading in capitals (default)  e.g. --title name",
     .group = OptionGroup::Publishing},
    {.name = "--charset",
     .valueName = "NAME",
     .valueNeeded = "a character set name",
     .take = [](Options& o, const std::string& value) { o.page.charset = ParseCharset(value); },
     .help = "declare the pages' character set  e.g. --charset utf-8",
     .group = OptionGroup::Publishing},
    {.name = "--css",
     .take = [](Options& o, const std::string&) { o.page.css = true; },
     .help = "colour through a style sheet in each page, not FONT tags",
     .group = OptionGroup::Publishing},
    {.name = "--site",
     .take = [](Options& o, const std::string&) { o.page.site = true; },
     .help = "the look for the web, in pages and indexes: a monospace\n"
             "fallback after the style's font, and link colours from the\n"
             "style that reach 4.5:1 contrast; with --css also an HTML5\n"
             "head and line numbers that copying leaves out",
     .group = OptionGroup::Publishing},
    {.name = "--fragment",
     .take = [](Options& o, const std::string&) { o.page.fragment = true; },
     .help = "write only the coloured block, the page's PRE element,\n"
             "for a page of one's own: no head, heading or rule",
     .group = OptionGroup::Publishing},
    {.name = "--print-css",
     .take = [](Options& o, const std::string&) { o.printCss = true; },
     .help = "print the style sheet --css pages and fragments need, for\n"
             "the chosen style, and stop   e.g. --print-css > site.css",
     .group = OptionGroup::Publishing},
};

} // namespace

// The table is a constant with static storage, so the span stays valid for the whole run and
// callers may keep it. The row "--" gives no take function, only endsOptions, so a caller must
// look at that before calling take. Where take parses its value, the parser runs before the
// assignment: a ValueRefused leaves the field of Options as it was. Rows from --output-dir on name
// the group Publishing, and those before them name none.
std::span<const OptionRow> OptionTable()
{
    // The span takes its length from the array, so a row added to Table is seen by callers with no
    // count to keep in step.
    return Table;
}

} // namespace lanterna::cli
