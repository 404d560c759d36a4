#pragma once
// lanterna-convert from arguments to exit status, with its output going to
// the streams given, so it runs the same inside a test as in the program.

#include "convert/sourcesearch.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lanterna::cli {

enum ExitStatus : int { AllWritten = 0, SomethingFailed = 1, BadUsage = 2 };

// Which of the two output streams are a terminal.
struct Terminals {
    bool out = false;
    bool err = false;
};

// What a run that writes its results on standard output reads and needs.
struct FilterStreams {
    // What the FILE "-" reads; nothing reads as an empty source.
    std::istream* in = nullptr;
    // Called once before "-" is read or a result written: on Windows it takes
    // standard input and output out of text mode, which would drop a ^Z and
    // turn every LF of a page into CR LF.
    void (*keepBytes)() = nullptr;
    // What is left to read of standard input when it is a regular file;
    // nothing when it is not one, or for `in` streams of other kinds.
    std::optional<std::size_t> (*inSize)() = nullptr;
};

// Arguments without the program name.
int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      Terminals terminals = {}, FilterStreams filter = {});

// The style a coloured run uses without --style: the last one chosen in the
// main window while it is still a stored style, else style 0.
std::int32_t StyleWithoutOption(std::optional<std::int32_t> lastStyle, std::int32_t styleCount);

// True when --style's text is a style number rather than a name: digits only.
bool IsStyleNumberText(const std::string& text);

// The style a style's number or name given on the command line stands for,
// as --style takes it, among `count` stored styles. Raises UsageError with
// the list of stored styles when there is none.
std::int32_t StoredStyleOf(const std::string& text, std::int32_t count);

// The first of `names` equal to `name`, letter case included.
std::optional<std::int32_t> StyleNamed(const std::string& name,
                                       const std::vector<std::string>& names);

// Why a path given on the command line that is not there gets no page, the
// same words for a file and a folder.
inline constexpr const char* MissingPathReason = "No such file or directory";

// Why a folder given on the command line gets no page when nothing in it has
// one of `extensions`: "no sources found (searched for .pas, .inc)".
std::string NoSourcesReason(const std::vector<std::string>& extensions);

// The entries of a run over `paths` (absolute), in order, as FindSources
// gives them, but with a failed entry for a path that is not there and for a
// folder without sources; each entry found in a folder has it as its root.
std::vector<RunEntry> RunEntriesOf(const std::vector<std::string>& paths,
                                   const std::vector<std::string>& extensions);

// The same entries, handed to `take` one at a time while the folders are
// searched.
void SearchRunEntries(const std::vector<std::string>& paths,
                      const std::vector<std::string>& extensions, const EntrySink& take);

// The folder --output-dir names, absolute, as the pages' paths are.
std::string OutputFolderOf(const std::string& outputDir);

inline constexpr const char* IndexReplacesSourceMessage =
    "The index would replace a source file of the run";
inline constexpr const char* IndexReplacesPageMessage = "The index would replace a page of the run";

// One line per stored style, "  N  Name", under a heading.
std::string StoredStylesText(const std::vector<std::string>& names);

// What --list-styles prints: "N<TAB>Name" and a line break per style.
std::string StyleListText(const std::vector<std::string>& names);

} // namespace lanterna::cli
