#pragma once
// Where a publishing run puts its pages, and how they link to each other:
// pages in a folder of their own that mirrors the sources' folders, and
// unit names in uses clauses that lead to the pages of those units.

#include "convert/sourcesearch.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

// The path of `source` below `root`, or its file name alone when `root` is
// empty (a file named itself).
std::string SourceBelowRoot(const std::string& source, const std::string& root);

// Where `entry`'s page goes: its own page when set, else beside the source.
std::string PageOfEntry(const RunEntry& entry);

// How a page is named after its source: "x.pp" gives "x.htm", or, keeping
// the extension, "x.pp.htm", so that "x.inc" and "x.pp" get a page each.
enum class PageNaming { ReplaceExtension, KeepExtension };

// The page of `entry` under `outputFolder`: the path below the entry's root
// with the extension changed to the page's `extension` (or `extension` added,
// keeping it), or the file name alone for a file named itself. Paths are
// absolute.
std::string PageUnder(const RunEntry& entry, const std::string& outputFolder,
                      PageNaming naming = PageNaming::ReplaceExtension,
                      std::string_view extension = ".htm");

inline constexpr const char* PageReplacesRunSourceMessage =
    "The page would replace a source file of the run";

// Gives every entry its page under `outputFolder`. An entry whose page would
// be a source of the run fails instead, so no source is ever written.
void PlaceUnder(std::vector<RunEntry>& entries, const std::string& outputFolder,
                PageNaming naming = PageNaming::ReplaceExtension,
                std::string_view extension = ".htm");

// Gives every entry its page beside its source, named after the whole file
// name with `extension` added ("x.pp" gives "x.pp.htm"); an entry whose page
// would be a source of the run fails, as under PlaceUnder.
void PlaceBeside(std::vector<RunEntry>& entries, std::string_view extension);

// `path` with every byte a URL cannot hold as it is written as %XX; "/"
// stays.
std::string UrlEscaped(std::string_view path);

// `target` as a link from a page in `fromFolder`: relative, with "/"
// between names, and every byte that a URL cannot hold as it is written as
// %XX. Both paths absolute.
std::string RelativeLink(const std::string& fromFolder, const std::string& target);

// The links between the units of one run. A unit is a source file named as
// the unit, extension aside, letter case ignored, but never a .inc file; `in 'file'` names the file
// relative to the folder of the source that uses it ("\" or "/" between
// names; another letter case is taken when no file has the same). Of units
// with one name, the nearest to the source that uses it is meant
// (NearestSource). No page links to itself.
// Immutable once built, so pages on several threads may ask at once.
class UnitLinks {
public:
    explicit UnitLinks(const std::vector<RunEntry>& entries);

    // The link from the page of `sourcePath` to the page of the unit, or
    // nothing when the unit is not converted in this run.
    std::optional<std::string> operator()(std::string_view sourcePath, std::string_view unitName,
                                          std::string_view inFile) const;

    // The link from the page of `sourcePath` to the page of the file its
    // include directive names as `name` ("\" or "/" between folders):
    // first the file beside the source, as written and, for a name without
    // an extension, with .inc, .pp and .pas (another letter case is taken
    // when no file has the same); then, for a name without folders, the
    // nearest file of that name in the run, letter case ignored.
    std::optional<std::string> Include(std::string_view sourcePath, std::string_view name) const;

private:
    struct Table;
    struct From;
    From& FromSource(From& unshared, std::string_view sourcePath) const;
    static std::optional<std::string> LinkTo(From& from, const std::string* to);
    std::shared_ptr<const Table> table_;
};

} // namespace lanterna
