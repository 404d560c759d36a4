#pragma once
#include <string>

namespace lanterna {

// `path` with its letters a to z in lower case where the file system takes
// names that differ only in letter case for one name (Windows), and as it is
// where it tells them apart: two paths of one file, spelled alike but for
// letter case, have the same key.
std::string FileNameCaseKey(std::string path);

} // namespace lanterna
