#pragma once
#include <string>
#include <vector>

namespace lanterna::bench {

struct SourceFile {
    std::string path;
    std::string text;
};

// Every *.pas file of `folder` (not recursive), sorted by name.
std::vector<SourceFile> LoadPascalFolder(const std::string& folder);

// $LANTERNA_BENCH_FPC, else the Free Pascal source tree Debian installs.
std::string FpcSourceRoot();

} // namespace lanterna::bench
