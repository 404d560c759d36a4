#pragma once
// From paths given by the user (on the command line, or dropped on the
// window) to the list of sources a run converts.

#include <functional>
#include <string>
#include <vector>

namespace lanterna {

// One entry of a run: a source to convert, or a folder that could not be
// searched (then `failure` says why, and the entry gets no page).
struct RunEntry {
    std::string path;
    std::string failure;
    // The folder named by the user that the source was found under; empty
    // for a file named itself. A publishing run mirrors the path below it.
    std::string root = {};
    // Where the page goes; empty: beside the source, at PagePath.
    std::string page = {};

    bool operator==(const RunEntry&) const = default;
};

// What a folder is searched for, without the dot: Pascal units, programs
// and packages.
std::vector<std::string> DefaultSourceExtensions();

// True when the file name's extension (after its last ".") is one of
// `extensions` (lower case, without the dot), letter case ignored.
bool HasSourceExtension(const std::string& fileName, const std::vector<std::string>& extensions);

// The entries for `paths` (absolute), in order. A path that names a folder is
// replaced by the files below it, at any depth, that have one of
// `extensions`, in byte order of their full paths; links to folders inside
// it are not followed, so a loop of links cannot trap the search. Any other
// path is kept as it is, whatever its extension; a missing one fails when it
// is converted. A folder that cannot be read becomes a failed entry, sorted
// among the files by its own path.
std::vector<RunEntry> FindSources(const std::vector<std::string>& paths,
                                  const std::vector<std::string>& extensions);

// Takes the entries of a run one at a time, as they are found.
using EntrySink = std::function<void(RunEntry)>;

// The entries FindSources gives, in the same order, handed to `take` one at
// a time while the folders are walked: the first source of a large tree
// comes without waiting for the rest of the tree.
void SearchSources(const std::vector<std::string>& paths,
                   const std::vector<std::string>& extensions, const EntrySink& take);

} // namespace lanterna
