#pragma once
// What the file list decides, without a window: which chosen files are new,
// which page belongs to an entry, and how a size reads.

#include "convert/sourcesearch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

// Whether the file system takes Unit1.pas and UNIT1.PAS for one file.
#ifdef _WIN32
inline constexpr bool FileNamesIgnoreCase = true;
#else
inline constexpr bool FileNamesIgnoreCase = false;
#endif

// Two entries name the same file: equal texts, after folding the letters a
// to z (and nothing else) when the file system ignores case.
bool SameFile(std::string_view a, std::string_view b, bool ignoreCase);

// The chosen files to append, in the order chosen: those that are not the
// same file as an entry listed before this Add. Two chosen files are not
// compared with each other.
std::vector<std::string> FilesToAdd(const std::vector<std::string>& listed,
                                    const std::vector<std::string>& chosen, bool ignoreCase);

// The page an entry shows: its ".htm" page, else its ".html" page, else the
// start page (not tested for existence).
std::string ChoosePage(const std::string& sourcePath, const std::string& startPagePath,
                       std::string_view separators,
                       const std::function<bool(const std::string&)>& isFile);

// A file size with its digits grouped by threes: 0 gives "", -1 (no such
// file) gives "-1".
std::string SizeText(std::int64_t size, std::string_view thousandsSeparator);

// The files a drop adds, in order: a dropped file as it is, whatever its
// extension; a dropped folder as the Pascal sources below it (.pas, .dpr,
// .pp, .lpr, .dpk, any letter case), in byte order of their full paths.
// Folders that cannot be read add nothing.
std::vector<std::string> DroppedSources(const std::vector<std::string>& paths);
// What a drop adds of the entries a search found: the sources, without the
// folders that could not be searched.
std::vector<std::string> SourcesToAdd(const std::vector<RunEntry>& found);

// The paths named when the program starts (its command line), parted as
// Add would take them: the files, in the order named and each named once
// (a later name of the same file is skipped), and the rest (missing paths,
// folders), which are refused.
struct NamedPaths {
    std::vector<std::string> files;
    std::vector<std::string> refused;
};
NamedPaths PartNamedPaths(const std::vector<std::string>& paths, bool ignoreCase,
                          const std::function<bool(const std::string&)>& isFile);
// The error box over the refused paths, which it lists one to a line.
inline constexpr const char* NotFilesMessage =
    "These are not files, so they were not added to the list:";

// The open-file dialog's filters: the three of the Pascal and Delphi files
// and all files, with the other Pascal sources before "All Files". Where names are case-sensitive
// the Pascal patterns list every letter case of their extension, and "All Files" is "*" so that
// names without an extension show too.
std::vector<std::string> OpenDialogFilters(bool ignoreCase);

} // namespace lanterna
