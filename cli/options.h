#pragma once
// The command line of lanterna-convert, taken apart without touching anything.

#include "convert/sourcesearch.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lanterna::cli {

inline constexpr const char* ProgramName = "lanterna-convert";

struct Options {
    bool help = false;
    bool version = false;
    bool plain = false;
    // The text given to --style; whether it names a stored style is only
    // known once the store has been read.
    std::optional<std::string> style;
    std::vector<std::string> files;
    bool listStyles = false;
    bool quiet = false;
    // Nothing: one job per core.
    std::optional<unsigned> jobs;
    // Lower case, without the dot.
    std::vector<std::string> extensions = DefaultSourceExtensions();
    // Publishing: every one of them off leaves the pages as they always were.
    // Nothing: each page beside its source.
    std::optional<std::string> outputDir;
    bool index = false;
    bool lineNumbers = false;
    bool links = false;
    bool titleFromName = false;
    // Empty: none declared.
    std::string charset;
    bool css = false;

    bool operator==(const Options&) const = default;
};

// A command line that cannot be run; the message says what is wrong with it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arguments without the program name. "--" ends the options, so a file
// name may begin with "-". Raises UsageError.
Options ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

// "lanterna-convert VERSION" and a line break; the version is the project's.
std::string VersionText();

// What a usage error prints on standard error: the reason (with any lines
// that help mend it) and where to read the whole usage.
std::string UsageErrorText(const std::string& reason);

// The style number --style names, or nothing when the text is not a decimal
// number that fits in 32 bits.
std::optional<std::int32_t> ParseStyleNumber(const std::string& text);

// The extensions of a --ext list ("pas,.DPR" gives "pas", "dpr"). Raises
// UsageError for an empty list or item, or an item holding a path separator.
std::vector<std::string> ParseExtensionList(const std::string& list);

// Whether --title takes the title from the file name: "name" does, "path"
// (the default) does not. Raises UsageError for anything else.
bool ParseTitleSource(const std::string& text);

// The name of a --charset option. Raises UsageError unless IsCharsetName.
std::string ParseCharset(const std::string& text);

// The folder of an --output-dir option. Raises UsageError when it is empty.
std::string ParseOutputDir(const std::string& text);

// The number of a --jobs option. Raises UsageError unless it is a whole
// number from 1 to MaxJobs.
inline constexpr unsigned MaxJobs = 1024;
unsigned ParseJobCount(const std::string& text);

// `file` when absolute, else `currentFolder` / `file`, made plain by its
// letters alone: "." segments and doubled separators go, and ".." takes the
// segment before it away. No link is resolved, so the page's title shows the
// path by the names the user went through, as a file dialog would give it.
std::string MakeAbsolute(const std::string& file, const std::filesystem::path& currentFolder);

} // namespace lanterna::cli
