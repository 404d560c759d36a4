#pragma once
// The command line of lanterna-convert, taken apart without touching anything.

#include "convert/pagechoices.h"
#include "convert/sourcesearch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna::cli {

inline constexpr const char* ProgramName = "lanterna-convert";

// The FILE that stands for standard input.
inline constexpr const char* StandardInputName = "-";

// Whether a terminal format colours: Auto only when standard output is a
// terminal.
enum class ColorChoice { Auto, Always, Never };

struct Options {
    bool help = false;
    bool version = false;
    bool plain = false;
    // The text given to --style; whether it names a stored style is only
    // known once the store has been read.
    std::optional<std::string> style;
    std::vector<std::string> files;
    bool listStyles = false;
    // The style --export-style names, as --style takes it; the file
    // --import-style reads, and whether it may go over a style of its name.
    std::optional<std::string> exportStyle;
    std::optional<std::string> importStyle;
    bool replace = false;
    // Print the style sheet of --css for the chosen style instead of
    // converting.
    bool printCss = false;
    bool quiet = false;
    // Every result on standard output, in the order of the FILEs, instead
    // of in page files; a FILE "-" asks for it too.
    bool toStdout = false;
    ColorChoice color = ColorChoice::Auto;
    // Nothing: one job per core.
    std::optional<unsigned> jobs;
    // Lower case, without the dot.
    std::vector<std::string> extensions = DefaultSourceExtensions();
    // Publishing: every one of them off leaves the pages as they always were.
    // Nothing: each page beside its source.
    std::optional<std::string> outputDir;
    bool index = false;
    // The index's title and heading; empty: the folder's.
    std::string indexTitle;
    // The links need the run's whole list of sources, so the run makes them.
    bool links = false;
    // Pages named after the whole file name, extension and all.
    bool keepExtension = false;
    // What every page of the run gets, as the pages take it.
    PageChoices page;

    bool operator==(const Options&) const = default;
};

// A command line that cannot be run; the message says what is wrong with it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value an option does not take. The message leaves the option out
// ("takes name or path, not 'x'"): the parser puts its name before it.
class ValueRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The help lists the options of a run, then those of publishing under a
// heading of their own.
enum class OptionGroup { Run, Publishing };

// One option of the command line. The parser, the help text and the check
// of the manual page all read the table of them, OptionTable.
struct OptionRow {
    // "--quiet".
    std::string_view name;
    // "-q", or nothing.
    std::string_view shortName = {};
    // What the help calls the option's value ("N|NAME"); nothing for an
    // option without one. A value comes as "--name VALUE" or "--name=VALUE".
    std::string_view valueName = {};
    // What a missing value is told: "--jobs needs " and this.
    std::string_view valueNeeded = {};
    // Sets the option; raises ValueRefused for a value it does not take.
    void (*take)(Options& options, const std::string& value) = nullptr;
    // The help's description, broken into lines by hand and printed from
    // HelpColumn on.
    std::string_view help = {};
    OptionGroup group = OptionGroup::Run;
    // In the help, lined up under the long names of "-h, --help".
    bool underLongNames = false;
    // "--": every argument after it is a FILE.
    bool endsOptions = false;
    // The value may be left out, and then comes only as "--name=VALUE":
    // "--name" alone hands `take` an empty value.
    bool valueOptional = false;

    // As the help and the manual page show it: "-q, --quiet", "--jobs N",
    // "--color[=WHEN]".
    std::string label() const;
};

// Every option, in the order of the help.
std::span<const OptionRow> OptionTable();

// Where the help's descriptions start.
inline constexpr std::size_t HelpColumn = 18;

// Arguments without the program name. "--" ends the options, so a file
// name may begin with "-". A value given apart from its option that is
// itself an option ("--charset --plain") is refused; one that only starts
// with "-" ("--output-dir -x") is taken. Raises UsageError.
Options ParseOptions(const std::vector<std::string>& args);

// True when the run's results go to standard output: --stdout, or a FILE
// "-", whose result has no page file to go to.
bool WritesOnStandardOutput(const Options& options);

std::string UsageText();

// "lanterna-convert VERSION" and a line break; the version is the project's.
std::string VersionText();

// What a usage error prints on standard error: the reason (with any lines
// that help mend it) and where to read the whole usage.
std::string UsageErrorText(const std::string& reason);

// `text` with its control bytes written as \t, \n, \r or \xHH, so that a
// message echoing what the user typed cannot move or recolour a terminal.
std::string Printable(std::string_view text);

// Printable(text) between single quotes, as messages echo a refused value.
std::string Quoted(std::string_view text);

// `file` when absolute, else `currentFolder` / `file`, made plain by its
// letters alone: "." segments and doubled separators go, and ".." takes the
// segment before it away. No link is resolved, so the page's title shows the
// path by the names the user went through, as a file dialog would give it.
std::string MakeAbsolute(const std::string& file, const std::filesystem::path& currentFolder);

} // namespace lanterna::cli
