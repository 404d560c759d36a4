#pragma once
// The start page "default.htm", shown when there is no converted page to show.

#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

// `folder` with a separator added when it does not end with one, then
// "default.htm".
std::string StartPagePathIn(std::string_view folder, std::string_view separators);

// The 17 lines of the start page, with `stamp` in its generator line.
std::vector<std::string> StartPageLines(std::string_view stamp);

// Works out the start page's path in `folder` and writes the page there,
// stamped now, when no file of that name exists (a folder of that name does
// not count). Returns the path. Throws "Cannot create file PATH: reason" when
// the page cannot be written.
std::string EnsureStartPage(std::string_view folder);

// Where the start page lives: the executable's folder, unless the page is not
// there as a file and that folder cannot be written (a system-wide install);
// then the per-user data folder takes its place.
std::string ChooseStartPageFolder(const std::string& executableFolder,
                                  const std::string& userDataFolder, bool pageIsFileThere,
                                  bool executableFolderWritable);

// The folder of the running executable, or the per-user data folder by the
// rule above (created when it is chosen and missing).
std::string StartPageFolder();

} // namespace lanterna
