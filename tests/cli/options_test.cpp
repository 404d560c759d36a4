// The command line taken apart, and the small decisions made from it,
// without starting a process.
#include "cli/convert_command.h"
#include "cli/helptext.h"
#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>

namespace lanterna::cli {
namespace {

using Args = std::vector<std::string>;
using Files = std::vector<std::string>;

// The options of a command line with files and nothing else said.
Options WithFiles(Files files)
{
    // Starts from default values, so a parsed command line has to leave at its default whatever a
    // case does not mention. The list is taken by value and moved in, and its order matters:
    // "a.pas", "b.dpr", "a.pas" is expected back with the duplicate kept.
    Options options;
    options.files = std::move(files);
    return options;
}

// Lets a case name only the fields that differ from a plain list of files. `change` edits the
// Options in place, so it must take its argument by reference; a lambda taking a copy would
// compile and change nothing.
template <typename Change>
Options WithFiles(Files files, Change change)
{
    // With one argument only the overload above fits, so this is no recursion.
    Options options = WithFiles(std::move(files));
    change(options);
    return options;
}

// Each case pairs a command line with the complete Options it must give, so a case fails as much
// for a field set by mistake as for one left unset. An option given twice is expected to leave the
// later value: "--style 1 --style x" gives "x".
TEST(ParseOptions, AcceptsFilesAndOptionsInAnyOrder)
{
    const auto plain = [](Options& o) { o.plain = true; };
    // A factory: style("2") returns the change that WithFiles then applies. The inner lambda
    // captures the pointer by value, since the factory's own parameter is gone by the time it
    // runs; the text pointed to is a literal and outlives both.
    const auto style = [](const char* text) { return [text](Options& o) { o.style = text; }; };
    const auto help = [](Options& o) { o.help = true; };
    const auto toStdout = [](Options& o) { o.toStdout = true; };
    // OutputFormat and ColorChoice values are captured by copy for the same reason as the style
    // text. Cases that end at a default, such as "--to ansi --to html", use no change at all,
    // which also pins html as the default format.
    const auto format = [](OutputFormat f) { return [f](Options& o) { o.page.format = f; }; };
    const auto color = [](ColorChoice c) { return [c](Options& o) { o.color = c; }; };
    const struct {
        Args args;
        Options options;
    } cases[] = {
        {{"a.pas"}, WithFiles({"a.pas"})},
        {{"a.pas", "b.dpr", "a.pas"}, WithFiles({"a.pas", "b.dpr", "a.pas"})},
        {{"--plain", "a.pas"}, WithFiles({"a.pas"}, plain)},
        {{"a.pas", "--plain"}, WithFiles({"a.pas"}, plain)},
        {{"--style", "2", "a.pas"}, WithFiles({"a.pas"}, style("2"))},
        {{"--style=12", "a.pas"}, WithFiles({"a.pas"}, style("12"))},
        {{"--style", "1", "--style", "x", "a.pas"}, WithFiles({"a.pas"}, style("x"))},
        // The store decides whether a style exists; the parser only keeps the text.
        {{"--style", "-1", "a.pas"}, WithFiles({"a.pas"}, style("-1"))},
        {{"--style=", "a.pas"}, WithFiles({"a.pas"}, style(""))},
        {{"--style", "My style", "src"}, WithFiles({"src"}, style("My style"))},
        {{"--", "--plain", "-x.pas"}, WithFiles({"--plain", "-x.pas"})},
        {{"-", "a.pas"}, WithFiles({"-", "a.pas"})},
        {{"--help"}, WithFiles({}, help)},
        {{"-h", "a.pas"}, WithFiles({"a.pas"}, help)},
        // Help answers even a command line that could not run.
        {{"--plain", "--style", "1", "--help"},
         WithFiles({},
                   [](Options& o) {
                       // "--plain --style 1" without --help is refused in the table of
                       // RefusesCommandLinesThatCannotRun. With --help the same pair parses, and
                       // both values are still recorded rather than dropped.
                       o.help = o.plain = true;
                       o.style = "1";
                   })},
        {{"--list-styles"}, WithFiles({}, [](Options& o) { o.listStyles = true; })},
        {{"--export-style", "My style"},
         WithFiles({}, [](Options& o) { o.exportStyle = "My style"; })},
        {{"--import-style=a.style", "--replace"},
         WithFiles({},
                   [](Options& o) {
                       // The value follows "=" here, while the --export-style case above gives its
                       // value as a separate argument; both spellings fill the field in the same
                       // way. --replace is accepted only because --import-style is there.
                       o.importStyle = "a.style";
                       o.replace = true;
                   })},
        {{"--version"}, WithFiles({}, [](Options& o) { o.version = true; })},
        // Like help, the version answers whatever else the command line says.
        {{"--plain", "--style", "1", "--version"},
         WithFiles({},
                   [](Options& o) {
                       o.version = o.plain = true;
                       o.style = "1";
                   })},
        {{"-q", "a.pas"}, WithFiles({"a.pas"}, [](Options& o) { o.quiet = true; })},
        {{"a.pas", "--quiet"}, WithFiles({"a.pas"}, [](Options& o) { o.quiet = true; })},
        {{"--jobs", "3", "src"}, WithFiles({"src"}, [](Options& o) { o.jobs = 3; })},
        {{"--jobs=1", "--jobs=1024", "src"}, WithFiles({"src"}, [](Options& o) { o.jobs = 1024; })},
        {{"--ext", "pas,.INC", "src"},
         WithFiles({"src"},
                   [](Options& o) {
                       // ".INC" is stored as "inc": the leading dot is dropped and the letters are
                       // lowered, while the order of the list stays as typed.
                       o.extensions = {"pas", "inc"};
                   })},
        {{"--ext=p", "src"}, WithFiles({"src"}, [](Options& o) { o.extensions = {"p"}; })},
        {{"--output-dir", "site", "--index", "--links", "--line-numbers", "--css", "--title",
          "name", "--charset=utf-8", "src"},
         WithFiles({"src"},
                   [](Options& o) {
                       o.outputDir = "site";
                       o.index = o.links = true;
                       // --title has no field for its text: "name" turns titleFromName on, and
                       // "path" is the state in which it is off.
                       o.page.lineNumbers = o.page.css = o.page.titleFromName = true;
                       o.page.charset = "utf-8";
                   })},
        {{"--site", "--css", "src"},
         WithFiles({"src"}, [](Options& o) { o.page.site = o.page.css = true; })},
        {{"--fragment", "--css", "src"},
         WithFiles({"src"}, [](Options& o) { o.page.fragment = o.page.css = true; })},
        {{"--index", "--index-title", "My units", "--anchors", "src"},
         WithFiles({"src"},
                   [](Options& o) {
                       // --index has to be set along with the title, since --index-title without
                       // it is refused with "--index-title needs --index".
                       o.index = true;
                       o.indexTitle = "My units";
                       o.page.declarationAnchors = true;
                   })},
        {{"--print-css"}, WithFiles({}, [](Options& o) { o.printCss = true; })},
        {{"--print-css", "--style", "2"},
         WithFiles({},
                   [](Options& o) {
                       // --print-css may be combined with --style, which chooses whose style sheet
                       // is printed, but not with --plain, and it takes no FILE.
                       o.printCss = true;
                       o.style = "2";
                   })},
        // The last --title counts, as for every other option.
        {{"--output-dir=-x", "--title=name", "--title", "path", "--charset", "Windows-1252", "src"},
         WithFiles({"src"},
                   [](Options& o) {
                       // No title field is set here: "--title=name" turns titleFromName on and the
                       // later "--title path" must turn it off again. "-x" reaches outputDir
                       // whole, because a value after "=" is not looked at as an option.
                       o.outputDir = "-x";
                       o.page.charset = "Windows-1252";
                   })},
        // A value apart from its option may start with "-" unless it is an
        // option itself, as getopt_long takes it; after "=" it may be anything.
        {{"--output-dir", "-x", "src"}, WithFiles({"src"}, [](Options& o) { o.outputDir = "-x"; })},
        {{"--output-dir", "-", "src"}, WithFiles({"src"}, [](Options& o) { o.outputDir = "-"; })},
        {{"--style", "-q=1", "src"}, WithFiles({"src"}, style("-q=1"))},
        {{"--style", "--plain=1", "src"}, WithFiles({"src"}, style("--plain=1"))},
        {{"--style=--plain", "src"}, WithFiles({"src"}, style("--plain"))},
        {{"--style=--", "src"}, WithFiles({"src"}, style("--"))},
        // Standard input and output.
        {{"-"}, WithFiles({"-"})},
        {{"--", "-"}, WithFiles({"-"})},
        {{"--stdout", "a.pas", "src"}, WithFiles({"a.pas", "src"}, toStdout)},
        {{"--stdout", "--fragment", "--css", "--line-numbers", "--title", "name", "--charset",
          "utf-8", "--ext", "pas", "--jobs", "2", "-", "src"},
         WithFiles({"-", "src"},
                   [](Options& o) {
                       // --stdout goes together with the options that shape a page, and with both
                       // "-" and a folder. The options it excludes, --output-dir, --index and
                       // --links, appear with their messages in the next table.
                       o.toStdout = o.page.fragment = o.page.css = o.page.lineNumbers = true;
                       o.page.titleFromName = true;
                       o.page.charset = "utf-8";
                       o.extensions = {"pas"};
                       o.jobs = 2;
                   })},
        {{"--to", "ansi", "a.pas"}, WithFiles({"a.pas"}, format(OutputFormat::Ansi))},
        {{"--to=ansi256", "a.pas"}, WithFiles({"a.pas"}, format(OutputFormat::Ansi256))},
        {{"--to", "rtf", "a.pas"}, WithFiles({"a.pas"}, format(OutputFormat::Rtf))},
        {{"--syntax", "modern", "a.pas"},
         WithFiles({"a.pas"}, [](Options& o) { o.page.syntax = Syntax::Modern; })},
        {{"--syntax=modern", "--syntax=classic", "a.pas"}, WithFiles({"a.pas"})},
        {{"--to", "ansi", "--to", "html", "a.pas"}, WithFiles({"a.pas"})},
        // "--color" alone is always; a word after it is a FILE, as for ls.
        {{"--color", "never"}, WithFiles({"never"}, color(ColorChoice::Always))},
        {{"--color=always", "a.pas"}, WithFiles({"a.pas"}, color(ColorChoice::Always))},
        {{"--color=never", "a.pas"}, WithFiles({"a.pas"}, color(ColorChoice::Never))},
        {{"--color=never", "--color=auto", "a.pas"}, WithFiles({"a.pas"})},
        {{"--to", "ansi", "--background", "a.pas"},
         WithFiles({"a.pas"},
                   [](Options& o) {
                       o.page.format = OutputFormat::Ansi;
                       o.page.background = true;
                   })},
        // Options come in any order; only the last --to counts.
        {{"--background", "--to", "html", "--to=ansi256", "--color=never", "-"},
         WithFiles({"-"},
                   [](Options& o) {
                       // --background comes first and the format in force right after it is html,
                       // which could not carry it. The line is accepted all the same, so the check
                       // has to wait until the last --to is known. The reverse, ending in rtf, is
                       // refused below.
                       o.page.format = OutputFormat::Ansi256;
                       o.page.background = true;
                       o.color = ColorChoice::Never;
                   })},
        {{"--output-dir", "site", "--index", "--links", "--to", "ansi", "src"},
         WithFiles({"src"},
                   [](Options& o) {
                       // The folder, index and link options are not tied to HTML: with ansi they
                       // parse as they do for pages.
                       o.outputDir = "site";
                       o.index = o.links = true;
                       o.page.format = OutputFormat::Ansi;
                   })},
    };
    // A mismatch is reported with its arguments and the loop goes on. A UsageError thrown here is
    // not caught, so it fails the test and leaves the remaining cases unchecked.
    for (const auto& c : cases)
        EXPECT_EQ(ParseOptions(c.args), c.options) << testing::PrintToString(c.args);
}

// Pins the defaults that the cases above only compare with themselves, since both sides there take
// them from Options.
TEST(ParseOptions, SearchesFoldersForTheUsualPascalExtensionsUnlessToldOtherwise)
{
    // The order is part of the expectation: vectors compare element by element, and
    // NoSourcesReason prints the extensions in this order.
    EXPECT_EQ(ParseOptions({"src"}).extensions, Files({"pas", "dpr", "pp", "lpr", "dpk"}));
    // An empty optional keeps "not given" apart from every number a user can type, which leaves
    // the default number of jobs to be chosen later.
    EXPECT_EQ(ParseOptions({"src"}).jobs, std::nullopt);
}

// Each line must be refused with exactly this message, so the wording is pinned along with the
// rule. Where a line breaks two rules the expected message also fixes which is reported: "--links
// --stdout - a.pas" clashes with "-" and with --stdout, and the --stdout clash is the one named.
TEST(ParseOptions, RefusesCommandLinesThatCannotRun)
{
    // Two kinds of bad value are kept apart. "--charset --plain" has an option where the value
    // belongs, so the message says the value is needed. "--jobs -2" has a word that is no option,
    // so it is taken as the value and then fails the range from 1 to 1024.
    const struct {
        Args args;
        // A std::string rather than a pointer, because the case with a 41-letter character set
        // name puts its message together with +.
        std::string message;
    } cases[] = {
        {{}, "no FILE to convert"},
        {{"--plain"}, "no FILE to convert"},
        {{"--style", "1"}, "no FILE to convert"},
        {{
             "--",
         },
         "no FILE to convert"},
        {{"a.pas", "--style"}, "--style needs a style number or name"},
        {{"--bogus", "a.pas"}, "unknown option '--bogus'"},
        {{"a.pas", "-p"}, "unknown option '-p'"},
        {{"--plain=1", "a.pas"}, "unknown option '--plain=1'"},
        {{"--stylex=1", "a.pas"}, "unknown option '--stylex=1'"},
        {{"--plain", "--style", "0", "a.pas"}, "--plain and --style cannot be used together"},
        {{"--list-styles", "a.pas"}, "--list-styles takes no FILE"},
        {{"--print-css", "a.pas"}, "--print-css takes no FILE"},
        {{"--export-style", "0", "a.pas"}, "--export-style takes no FILE"},
        {{"--import-style", "a.style", "b.style"}, "--import-style takes no FILE"},
        {{"--export-style"}, "--export-style needs a style number or name"},
        {{"--import-style"}, "--import-style needs a style file"},
        {{"--replace", "a.pas"}, "--replace needs --import-style"},
        {{"--export-style", "0", "--replace"}, "--replace needs --import-style"},
        {{"--export-style", "0", "--import-style", "a.style"},
         "--export-style and --import-style cannot be used together"},
        {{"--import-style", "a.style", "--plain"}, "--import-style cannot be used with --plain"},
        {{"--export-style", "0", "--style", "1"}, "--export-style cannot be used with --style"},
        {{"--export-style", "0", "--list-styles"},
         "--export-style cannot be used with --list-styles"},
        {{"--import-style", "a.style", "--print-css"},
         "--import-style cannot be used with --print-css"},
        {{"--print-css", "--plain"}, "--plain and --print-css cannot be used together"},
        {{"a.pas", "--jobs"}, "--jobs needs a number of jobs"},
        {{"--jobs", "0", "a.pas"}, "--jobs takes a number from 1 to 1024, not '0'"},
        {{"--jobs", "1025", "a.pas"}, "--jobs takes a number from 1 to 1024, not '1025'"},
        {{"--jobs=-2", "a.pas"}, "--jobs takes a number from 1 to 1024, not '-2'"},
        {{"--jobs=2x", "a.pas"}, "--jobs takes a number from 1 to 1024, not '2x'"},
        {{"--jobs=", "a.pas"}, "--jobs takes a number from 1 to 1024, not ''"},
        {{"a.pas", "--ext"}, "--ext needs a list of extensions"},
        {{"--ext=", "a.pas"}, "--ext needs extensions such as pas,dpr, not ''"},
        {{"--ext", "pas,,dpr", "a.pas"}, "--ext needs extensions such as pas,dpr, not 'pas,,dpr'"},
        {{"--ext", "pas,", "a.pas"}, "--ext needs extensions such as pas,dpr, not 'pas,'"},
        {{"--ext", ".", "a.pas"}, "--ext needs extensions such as pas,dpr, not '.'"},
        {{"--ext", "pas,src/x", "a.pas"}, "--ext takes extensions, not paths: 'src/x'"},
        {{"--ext", "a\\b", "a.pas"}, "--ext takes extensions, not paths: 'a\\b'"},
        {{"a.pas", "--output-dir"}, "--output-dir needs a folder"},
        {{"--output-dir=", "a.pas"}, "--output-dir needs a folder, not ''"},
        {{"a.pas", "--title"}, "--title needs name or path"},
        {{"--title", "Name", "a.pas"}, "--title takes name or path, not 'Name'"},
        {{"--title=", "a.pas"}, "--title takes name or path, not ''"},
        {{"a.pas", "--charset"}, "--charset needs a character set name"},
        {{"--charset=", "a.pas"}, "--charset takes a character set name such as utf-8, not ''"},
        {{"--charset", "utf-8\"><x", "a.pas"},
         "--charset takes a character set name such as utf-8, not 'utf-8\"><x'"},
        {{"--charset", "utf 8", "a.pas"},
         "--charset takes a character set name such as utf-8, not 'utf 8'"},
        {{"--charset", std::string(41, 'a'), "a.pas"},
         "--charset takes a character set name such as utf-8, not '" + std::string(41, 'a') + "'"},
        {{"--index=1", "a.pas"}, "unknown option '--index=1'"},
        {{"--index", "--index-by-folder", "a.pas"}, "unknown option '--index-by-folder'"},
        {{"--title", "name", "--keep-case", "a.pas"}, "unknown option '--keep-case'"},
        {{"--index-title", "Units", "a.pas"}, "--index-title needs --index"},
        {{"--index", "--index-title=", "a.pas"}, "--index-title needs a title, not ''"},
        {{"--index", "a.pas", "--index-title"}, "--index-title needs a title"},
        // An option where a value belongs: the value was left out.
        {{"--charset", "--plain", "a.pas"},
         "--charset needs a character set name, not the option '--plain'"},
        {{"--output-dir", "-q", "a.pas"}, "--output-dir needs a folder, not the option '-q'"},
        {{"--title", "--", "a.pas"}, "--title needs name or path, not the option '--'"},
        {{"--style", "--jobs=2", "a.pas"},
         "--style needs a style number or name, not the option '--jobs=2'"},
        {{"a.pas", "--jobs", "--help"}, "--jobs needs a number of jobs, not the option '--help'"},
        {{"--jobs", "-2", "a.pas"}, "--jobs takes a number from 1 to 1024, not '-2'"},
        // What the user typed comes back without its control bytes.
        {{"--charset", "\x1b[31mred", "a.pas"},
         "--charset takes a character set name such as utf-8, not '\\x1b[31mred'"},
        {{"--title", "a\tb\r\n", "a.pas"}, "--title takes name or path, not 'a\\tb\\r\\n'"},
        {{"--bogus\x7f", "a.pas"}, "unknown option '--bogus\\x7f'"},
        {{"--ext", "pas,a/\x01", "a.pas"}, "--ext takes extensions, not paths: 'a/\\x01'"},
        {{"--output-dir", "\x1b", "--jobs", "1\x1b", "a.pas"},
         "--jobs takes a number from 1 to 1024, not '1\\x1b'"},
        {{"--charset", "--\x1b", "a.pas"},
         "--charset takes a character set name such as utf-8, not '--\\x1b'"},
        // Standard input and output.
        {{"--stdout"}, "no FILE to convert"},
        {{"-", "-"}, "- (standard input) may be given only once"},
        {{"-", "a.pas", "--", "-"}, "- (standard input) may be given only once"},
        {{"--list-styles", "-"}, "--list-styles takes no FILE"},
        {{"-", "--output-dir", "site"},
         "- (standard input) and --output-dir cannot be used together"},
        {{"a.pas", "--index", "-"}, "- (standard input) and --index cannot be used together"},
        {{"--links", "-"}, "- (standard input) and --links cannot be used together"},
        {{"--stdout", "--output-dir=site", "a.pas"},
         "--stdout and --output-dir cannot be used together"},
        {{"--stdout", "--index", "a.pas"}, "--stdout and --index cannot be used together"},
        {{"--links", "--stdout", "-", "a.pas"}, "--stdout and --links cannot be used together"},
        {{"--keep-extension", "-"},
         "- (standard input) and --keep-extension cannot be used together"},
        {{"a.pas", "--to"}, "--to needs a format"},
        {{"--to", "--stdout", "a.pas"}, "--to needs a format, not the option '--stdout'"},
        {{"--to", "pdf", "a.pas"}, "--to takes html, rtf, ansi or ansi256, not 'pdf'"},
        {{"--to", "ANSI", "a.pas"}, "--to takes html, rtf, ansi or ansi256, not 'ANSI'"},
        {{"--to=", "a.pas"}, "--to takes html, rtf, ansi or ansi256, not ''"},
        {{"--syntax", "Modern", "a.pas"}, "--syntax takes classic or modern, not 'Modern'"},
        {{"--syntax=", "a.pas"}, "--syntax takes classic or modern, not ''"},
        {{"--color=yes", "a.pas"}, "--color takes auto, always or never, not 'yes'"},
        {{"--color=Never", "a.pas"}, "--color takes auto, always or never, not 'Never'"},
        {{"--color=\x1b[0m", "a.pas"}, "--color takes auto, always or never, not '\\x1b[0m'"},
        {{"--background", "a.pas"}, "--background needs --to ansi or ansi256"},
        {{"--to", "ansi", "--background", "--to", "rtf", "a.pas"},
         "--background needs --to ansi or ansi256"},
        {{"--background", "--print-css"}, "--background needs --to ansi or ansi256"},
        {{"--background=1", "--to", "ansi", "a.pas"}, "unknown option '--background=1'"},
        {{"--stdout=1", "a.pas"}, "unknown option '--stdout=1'"},
    };
    for (const auto& c : cases) {
        try {
            // The result is dropped on purpose: only the exception matters, and getting past this
            // call means that the line was accepted.
            ParseOptions(c.args);
            // This failure does not end the test, so one accepted line does not hide the results
            // of those after it.
            ADD_FAILURE() << "accepted " << testing::PrintToString(c.args);
        } catch (const UsageError& error) {
            // Only UsageError counts as a refusal. An exception of an unrelated type passes this
            // handler and fails the test as unexpected.
            EXPECT_EQ(std::string(error.what()), c.message) << testing::PrintToString(c.args);
        }
    }
}

// Tries each value option below with every spelling the option table knows as its next argument.
// The spellings come from the table, so a new option is covered without an edit here; a new option
// that takes a value has to be added to the list by hand.
TEST(ParseOptions, RefusesEveryOptionInPlaceOfAValue)
{
    // `missing` is the message for a value left out at the end of the line. The message expected
    // here is the same text with ", not the option '...'" added, so the two wordings cannot drift
    // apart.
    const struct {
        const char* option;
        const char* missing;
    } valueOptions[] = {
        {"--style", "--style needs a style number or name"},
        {"--jobs", "--jobs needs a number of jobs"},
        {"--ext", "--ext needs a list of extensions"},
        {"--output-dir", "--output-dir needs a folder"},
        {"--title", "--title needs name or path"},
        {"--charset", "--charset needs a character set name"},
        {"--to", "--to needs a format"},
    };
    // Every way the parser would read an option, "--" included.
    std::vector<std::string> options;
    // Gathers up to three spellings from a row: the long name, the short name if there is one, and
    // the name with "=2" if the option has a value.
    for (const OptionRow& row : OptionTable()) {
        options.emplace_back(row.name);
        if (!row.shortName.empty())
            options.emplace_back(row.shortName);
        // Only options with a value are read as options when "=" follows. That is why "--style
        // --jobs=2" is refused, while "--style --plain=1" is accepted in the first table with
        // "--plain=1" as the style's name.
        if (!row.valueName.empty())
            options.push_back(std::string(row.name) + "=2");
    }
    // Without this an empty table would leave the loops below with nothing to try, and the test
    // would pass.
    ASSERT_FALSE(options.empty());
    for (const auto& value : valueOptions) {
        for (const auto& option : options) {
            // The file at the end keeps "no FILE to convert" from being a reason to refuse the
            // line. With "--jobs", "--help", "a.pas" even --help must not answer, because it
            // stands where the number belongs.
            const Args args{value.option, option, "a.pas"};
            try {
                ParseOptions(args);
                ADD_FAILURE() << "accepted " << testing::PrintToString(args);
            } catch (const UsageError& error) {
                EXPECT_EQ(std::string(error.what()),
                          std::string(value.missing) + ", not the option '" + option + "'")
                    << testing::PrintToString(args);
            }
        }
    }
}

// Messages repeat what the user typed, so bytes that could drive a terminal have to come out as
// visible text. Tab, newline and carriage return get their short escapes; other control bytes get
// \x and two lower-case hex digits, so byte 7 becomes \x07. Byte 0x7f is escaped as well, though
// it lies above the printable range and not below it.
TEST(Printable, WritesControlBytesAsEscapes)
{
    const struct {
        // Needs a std::string because one case starts with a zero byte, where a plain C string
        // would end at once.
        std::string text;
        const char* printable;
    } cases[] = {
        {"", ""},
        {"utf-8", "utf-8"},
        {"\t\n\r", "\\t\\n\\r"},
        {"\x1b[2J\x07", "\\x1b[2J\\x07"},
        {std::string(1, '\0') + "\x1f\x7f", "\\x00\\x1f\\x7f"},
        // Backslashes, quotes and the bytes of UTF-8 stay as typed.
        {"a\\b 'c' \"d\" \xc3\xa9 ~", "a\\b 'c' \"d\" \xc3\xa9 ~"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printable(c.text), c.printable) << testing::PrintToString(c.text);
    // Quoted puts single quotes around the escaped form, which is how the refused values appear in
    // the messages above.
    EXPECT_EQ(Quoted("\x1b"), "'\\x1b'");
}

// Checks the rules that the rows have to keep among themselves, so a mistake in a new row is found
// here by name instead of showing up as an odd parse or a gap in the help.
TEST(OptionTable, EveryRowCanBeParsedAndShown)
{
    // Long and short spellings go into one set, so `insert` reports false as soon as a spelling is
    // used a second time, be it within a row or between two rows.
    std::set<std::string_view> spellings;
    for (const OptionRow& row : OptionTable()) {
        SCOPED_TRACE(row.name);
        // The row for "--" passes this as well, since its whole name is the prefix.
        EXPECT_TRUE(row.name.starts_with("--"));
        EXPECT_TRUE(spellings.insert(row.name).second);
        if (!row.shortName.empty()) {
            // The length is tested first, so the two index reads happen only when both characters
            // exist. "-q" passes, while "--" and "-qq" do not.
            EXPECT_TRUE(row.shortName.size() == 2 && row.shortName[0] == '-'
                        && row.shortName[1] != '-');
            EXPECT_TRUE(spellings.insert(row.shortName).second);
        }
        // A value option says what a missing value should have been, unless
        // the value may be left out.
        EXPECT_EQ(row.valueName.empty() || row.valueOptional, row.valueNeeded.empty());
        // An optional value still needs a name. Together with the line above this leaves three
        // kinds of row: no value and no valueNeeded text, a required value with that text, and an
        // optional value without it.
        EXPECT_FALSE(row.valueOptional && row.valueName.empty());
        // Comparing the two conditions checks both directions: the row that ends the options must
        // have no `take`, and every other row must have one.
        EXPECT_EQ(row.take == nullptr, row.endsOptions);
        EXPECT_FALSE(row.help.empty());
    }
    EXPECT_FALSE(spellings.empty());
}

// The exact counterpart of the hand-written text. The tests after it state rules that must hold
// whatever the wording, so they still guard the help when both copies are edited together.
TEST(UsageText, IsTheHelpAsWrittenOut)
{
    EXPECT_EQ(UsageText(), test::HelpText);
}

// The limit is 79 bytes a line, not 80, because the comparison below is strict and the newline is
// not counted.
TEST(UsageText, FitsEightyColumns)
{
    const std::string usage = UsageText();
    std::size_t start = 0;
    // `end` gets its value in the condition, and each round moves `start` to just after the
    // newline found. For "ab\ncd" the loop measures 2 and stops with `start` at 3.
    for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LT(end - start, 80u) << usage.substr(start, end - start);
    // Holds only when nothing follows the last newline. An unfinished last line would not have
    // been measured by the loop, so it is caught here: in "ab\ncd" `start` is 3 and the size 5.
    EXPECT_EQ(start, usage.size());
}

TEST(UsageText, ShowsEveryOptionWithAnExample)
{
    const std::string usage = UsageText();
    // The labels are searched for as plain substrings, value names included. The bare "--" is
    // given with two spaces after it, because without them every long option would match.
    for (const char* option : {"--style N|NAME",
                               "--plain",
                               "--list-styles",
                               "--ext LIST",
                               "--jobs N",
                               "-q, --quiet",
                               "-h, --help",
                               "--version",
                               "--  ",
                               "--output-dir DIR",
                               "--index",
                               "--line-numbers",
                               "--links",
                               "--title name|path",
                               "--charset NAME",
                               "--css",
                               "--fragment",
                               "--print-css",
                               "--stdout",
                               "--to FORMAT",
                               "--color[=WHEN]",
                               "--background",
                               "--export-style N|NAME",
                               "--import-style FILE",
                               "--replace",
                               "--syntax NAME",
                               "--index-title TEXT",
                               "--anchors"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // Examples that end in a newline must also end their line in the help, so nothing can be
    // appended to the command unnoticed. The last one runs over two lines and pins the indentation
    // of the second.
    for (const char* example :
         {"e.g. --style 2, --style Default", "e.g. --ext pas,inc", "e.g. --jobs 1",
          "Example: lanterna-convert --style Default --jobs 4 src/ extra/Main.dpr",
          "e.g. --output-dir site", "e.g. --title name", "e.g. --charset utf-8",
          "e.g. --print-css > site.css", "e.g. --export-style 2 > my.style",
          "e.g. --import-style my.style", "e.g. --stdout - < unit.pas", "e.g. --to ansi256",
          "e.g. --syntax modern", "e.g. --index-title \"My units\"",
          "lanterna-convert --fragment --stdout - < unit.pas\n",
          "lanterna-convert --to ansi --color=always --stdout unit.pas | less -R\n",
          "lanterna-convert --to ansi --background --color - < unit.pas | less -R\n",
          "lanterna-convert --fragment --css --stdout - < ex.pas > docs/ex.html\n",
          "lanterna-convert --output-dir site --index --links --line-numbers\n"
          "             --css --title name --charset utf-8 src/\n"})
        EXPECT_NE(usage.find(example), std::string::npos) << example;
}

TEST(VersionText, IsTheProgramsNameAndTheProjectVersion)
{
    // The version comes from the macro, so a new project version needs no edit here. The first
    // literal is made a std::string because two C strings cannot be joined with +.
    EXPECT_EQ(VersionText(), std::string("lanterna-convert ") + LANTERNA_PROJECT_VERSION + "\n");
}

TEST(UsageErrorText, IsTheReasonAndWhereToReadTheUsage)
{
    // The second reason spans several lines, as one ending in a list of the stored styles does.
    // The program's name goes before the first line only, and the hint starts on a line of its own
    // after the last.
    const struct {
        const char* reason;
        const char* text;
    } cases[] = {
        {"no FILE to convert",
         "lanterna-convert: no FILE to convert\nTry 'lanterna-convert --help'.\n"},
        {"there is no style x\nStored styles:\n  0  Default",
         "lanterna-convert: there is no style x\nStored styles:\n  0  Default\n"
         "Try 'lanterna-convert --help'.\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UsageErrorText(c.reason), c.text) << c.reason;
}

TEST(NoSourcesReason, NamesTheExtensionsSearchedFor)
{
    // The extensions are stored without dots and shown with them, separated by a comma and a
    // space, in the order given. The one-entry case shows that no separator is left over.
    const struct {
        std::vector<std::string> extensions;
        const char* reason;
    } cases[] = {
        {DefaultSourceExtensions(), "no sources found (searched for .pas, .dpr, .pp, .lpr, .dpk)"},
        {{"pas", "inc"}, "no sources found (searched for .pas, .inc)"},
        {{"p"}, "no sources found (searched for .p)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoSourcesReason(c.extensions), c.reason) << c.reason;
}

// The current folder is passed in, so the results do not depend on where the test is run. The
// paths are worked out as text: ".." removes the name before it.
TEST(MakeAbsolute, PutsTheCurrentFolderBeforeRelativeNamesAndDropsDotSegments)
{
#ifdef _WIN32
    // A name with a drive of its own does not take the current folder: "D:\other\..\a.pas" stays
    // on D: and loses only its dot segments.
    const std::filesystem::path folder = "C:\\work\\src";
    const struct {
        const char* file;
        const char* path;
    } cases[] = {
        {"a.pas", "C:\\work\\src\\a.pas"},
        {".\\a.pas", "C:\\work\\src\\a.pas"},
        {"..\\x\\a.pas", "C:\\work\\x\\a.pas"},
        {"D:\\other\\..\\a.pas", "D:\\a.pas"},
    };
#else
    // Three folders deep, so the five ".." of one case go past the root and must stop there,
    // giving "/a.pas". A name that ends in "." or ".." gives a folder with a closing slash, which
    // the comparison tells apart from the same path without one.
    const std::filesystem::path folder = "/work/link/src";
    const struct {
        const char* file;
        const char* path;
    } cases[] = {
        {"a.pas", "/work/link/src/a.pas"},
        {"./a.pas", "/work/link/src/a.pas"},
        {"../x//a.pas", "/work/link/x/a.pas"},
        {"../../../../../a.pas", "/a.pas"},
        {"sub/./.././a.pas", "/work/link/src/a.pas"},
        {"/abs/../a.pas", "/a.pas"},
        {"/abs/./a.pas", "/abs/a.pas"},
        {"..", "/work/link/"},
        {".", "/work/link/src/"},
    };
#endif
    for (const auto& c : cases)
        EXPECT_EQ(MakeAbsolute(c.file, folder), c.path) << c.file;
}

TEST(StyleWithoutOption, TakesTheLastStyleWhileItIsStored)
{
    // The last style counts only when it is at least 0 and below `count`. With three styles, 2 is
    // kept and 3 falls back to 0, as do -1 and no last style at all. A negative count leaves no
    // number valid, so 0 is the answer there too.
    const struct {
        std::optional<std::int32_t> lastStyle;
        std::int32_t count;
        std::int32_t style;
    } cases[] = {
        {2, 3, 2}, {0, 1, 0}, {3, 3, 0}, {-1, 3, 0}, {std::nullopt, 3, 0}, {0, -2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleWithoutOption(c.lastStyle, c.count), c.style)
            << testing::PrintToString(c.lastStyle) << " of " << c.count;
}

TEST(StyleOption, DigitsAreANumberAndAnythingElseAName)
{
    // Only the characters decide, not the value: 2147483648 is one more than a std::int32_t can
    // hold and is still a number. A sign, a space or an empty text makes it a name, so "-1" is
    // looked up as a style called "-1".
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"0", true},   {"007", true}, {"2147483648", true}, {"", false},        {"-1", false},
        {"+1", false}, {"1x", false}, {" 1", false},        {"Default", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsStyleNumberText(c.text), c.number) << '"' << c.text << '"';
}

TEST(StyleOption, NameTakesTheFirstStyleOfThatExactName)
{
    // "Print" stands at 1 and at 4 so that the first match can be told from the last. "print" at 3
    // shows that letter case counts, and the empty name at 2 can be found like any other.
    const std::vector<std::string> names{"Default", "Print", "", "print", "Print"};
    const struct {
        const char* name;
        // An empty optional means that no style has the name. It cannot be replaced by 0, which is
        // the number of a real style.
        std::optional<std::int32_t> style;
    } cases[] = {
        {"Default", 0},
        {"Print", 1},
        {"print", 3},
        {"", 2},
        {"PRINT", std::nullopt},
        {"Print ", std::nullopt},
        {"Defaul", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleNamed(c.name, names), c.style) << '"' << c.name << '"';
    EXPECT_EQ(StyleNamed("Default", {}), std::nullopt);
}

TEST(StyleListText, GivesNumberTabNameForEveryStyle)
{
    // A style without a name keeps its tab, so each line has two fields for a program that splits
    // on it.
    EXPECT_EQ(StyleListText({"Default", "", "Mine"}), "0\tDefault\n1\t\n2\tMine\n");
    EXPECT_EQ(StyleListText({}), "");
}

TEST(StoredStylesText, ListsNumberAndNameOfEveryStyle)
{
    // Meant for reading, unlike the list above: a nameless style shows its number with no blanks
    // after it. The text has no newline at its end, because UsageErrorText puts one after the
    // reason it is given.
    EXPECT_EQ(StoredStylesText({"Default", "", "Mine"}),
              "Stored styles:\n  0  Default\n  1\n  2  Mine");
    // With nothing stored a sentence takes the place of the heading, where StyleListText gives an
    // empty text.
    EXPECT_EQ(StoredStylesText({}), "No styles are stored.");
}

} // namespace
} // namespace lanterna::cli
