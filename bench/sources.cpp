/*
 * Locates the Free Pascal source tree and loads a folder's units whole into memory, so that timed
 * loops over them need no disk reads.
 */
#include "bench/sources.h"

#include "convert/page.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace lanterna::bench {

namespace fs = std::filesystem;

std::vector<SourceFile> LoadPascalFolder(const std::string& folder)
{
    std::vector<SourceFile> files;
    SourceReader reader;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".pas")
            files.push_back(
                {entry.path().string(), std::string(reader.read(entry.path().string()))});
    // Directory iteration has no specified order; sorting gives the same sequence on every run.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

std::string FpcSourceRoot()
{
    // The variable wins whenever it is set, and the disk is then not searched.
    if (const char* root = std::getenv("LANTERNA_BENCH_FPC"))
        return root;
    for (const auto& entry : fs::directory_iterator("/usr/share/fpcsrc"))
        if (entry.is_directory())
            return entry.path().string();
    return "/usr/share/fpcsrc";
}

} // namespace lanterna::bench
