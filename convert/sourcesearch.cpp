#include "convert/sourcesearch.h"
#include "support/ascii.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lanterna {

namespace {

namespace fs = std::filesystem;

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == y;
           });
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

std::string CannotSearch(const fs::path& folder, const std::error_code& error)
{
    return "Cannot open folder " + folder.string() + ": " + error.message();
}

// A folder's sources and its unreadable subfolders, in no particular order.
class FolderSearch {
public:
    explicit FolderSearch(const std::vector<std::string>& extensions)
        : extensions_(extensions)
    {
    }

    std::vector<RunEntry> Run(const std::string& root)
    {
        Search(root);
        std::sort(found_.begin(), found_.end(),
                  [](const RunEntry& a, const RunEntry& b) { return a.path < b.path; });
        return std::move(found_);
    }

private:
    void Search(const fs::path& folder)
    {
        std::error_code error;
        fs::directory_iterator entries(folder, error);
        for (; !error && entries != fs::directory_iterator(); entries.increment(error))
            Take(*entries);
        if (error)
            found_.push_back({folder.string(), CannotSearch(folder, error)});
    }

    void Take(const fs::directory_entry& entry)
    {
        std::error_code error;
        if (!entry.is_symlink(error) && entry.is_directory(error)) {
            Search(entry.path());
            return;
        }
        if (!HasSourceExtension(entry.path().filename().string(), extensions_))
            return;
        // Links to files are sources, and so are broken links, which then fail
        // by name; folders behind links and devices or pipes are not.
        const bool linked = entry.is_symlink(error);
        if (entry.is_regular_file(error) || (linked && !entry.exists(error)))
            found_.push_back({entry.path().string(), {}});
    }

    const std::vector<std::string>& extensions_;
    std::vector<RunEntry> found_;
};

} // namespace

bool HasSourceExtension(const std::string& fileName, const std::vector<std::string>& extensions)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string_view extension = std::string_view(fileName).substr(dot + 1);
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& wanted) {
        return SameIgnoringCase(extension, wanted);
    });
}

std::vector<RunEntry> FindSources(const std::vector<std::string>& paths,
                                  const std::vector<std::string>& extensions)
{
    std::vector<RunEntry> entries;
    for (const auto& path : paths) {
        if (!IsFolder(path)) {
            entries.push_back({path, {}});
            continue;
        }
        auto found = FolderSearch(extensions).Run(path);
        entries.insert(entries.end(), std::make_move_iterator(found.begin()),
                       std::make_move_iterator(found.end()));
    }
    return entries;
}

std::vector<std::string> DefaultSourceExtensions()
{
    return {"pas", "dpr", "pp", "lpr", "dpk"};
}

} // namespace lanterna
