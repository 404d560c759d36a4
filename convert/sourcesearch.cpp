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

// What a folder holds, as far as it could be read.
struct Listing {
    std::vector<fs::directory_entry> children;
    std::string failure;
};

Listing List(const fs::path& folder)
{
    Listing listing;
    std::error_code error;
    fs::directory_iterator children(folder, error);
    for (; !error && children != fs::directory_iterator(); children.increment(error))
        listing.children.push_back(*children);
    if (error)
        listing.failure = CannotSearch(folder, error);
    return listing;
}

// Hands over a folder's sources and its unreadable subfolders in byte order
// of their full paths while it walks, depth first. The paths of one folder
// share everything up to the names below it, so siblings are taken in byte
// order of a key: a file's name, and for a subfolder its name (where the
// failure to read it sorts) and its name followed by the separator (where
// everything below it sorts, together, since no sibling's path starts so).
// A subfolder is read at the first of its keys and walked at the second;
// siblings such as "a.pas" or "a-b/" come between.
class FolderWalk {
public:
    FolderWalk(const std::vector<std::string>& extensions, const EntrySink& take)
        : extensions_(extensions)
        , take_(take)
    {
    }

    void Run(const std::string& root)
    {
        Listing listing = List(root);
        if (!listing.failure.empty())
            take_({root, std::move(listing.failure)});
        Walk(std::move(listing.children));
    }

private:
    enum class StepKind { Source, Read, Walk };

    struct Step {
        std::string key;
        StepKind kind;
        std::size_t child;
    };

    void Walk(std::vector<fs::directory_entry> children)
    {
        std::vector<Step> steps = StepsOf(children);
        std::vector<Listing> read(children.size());
        for (const Step& step : steps) {
            const fs::path& path = children[step.child].path();
            if (step.kind == StepKind::Source) {
                take_({path.string(), {}});
            } else if (step.kind == StepKind::Read) {
                read[step.child] = List(path);
                if (!read[step.child].failure.empty())
                    take_({path.string(), read[step.child].failure});
            } else {
                Walk(std::move(read[step.child].children));
            }
        }
    }

    std::vector<Step> StepsOf(const std::vector<fs::directory_entry>& children) const
    {
        std::vector<Step> steps;
        for (std::size_t n = 0; n < children.size(); ++n) {
            std::string name = children[n].path().filename().string();
            if (IsSearchedFolder(children[n])) {
                steps.push_back({name, StepKind::Read, n});
                steps.push_back({std::move(name) + Separator, StepKind::Walk, n});
            } else if (IsSource(children[n])) {
                steps.push_back({std::move(name), StepKind::Source, n});
            }
        }
        std::sort(steps.begin(), steps.end(),
                  [](const Step& a, const Step& b) { return a.key < b.key; });
        return steps;
    }

    static bool IsSearchedFolder(const fs::directory_entry& entry)
    {
        std::error_code error;
        return !entry.is_symlink(error) && entry.is_directory(error);
    }

    bool IsSource(const fs::directory_entry& entry) const
    {
        if (!HasSourceExtension(entry.path().filename().string(), extensions_))
            return false;
        // Links to files are sources, and so are broken links, which then fail
        // by name; folders behind links and devices or pipes are not.
        std::error_code error;
        const bool linked = entry.is_symlink(error);
        return entry.is_regular_file(error) || (linked && !entry.exists(error));
    }

    static constexpr char Separator = static_cast<char>(fs::path::preferred_separator);

    const std::vector<std::string>& extensions_;
    const EntrySink& take_;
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

void SearchSources(const std::vector<std::string>& paths,
                   const std::vector<std::string>& extensions, const EntrySink& take)
{
    for (const auto& path : paths) {
        if (IsFolder(path))
            FolderWalk(extensions, take).Run(path);
        else
            take({path, {}});
    }
}

std::vector<RunEntry> FindSources(const std::vector<std::string>& paths,
                                  const std::vector<std::string>& extensions)
{
    std::vector<RunEntry> entries;
    SearchSources(paths, extensions, [&](RunEntry entry) { entries.push_back(std::move(entry)); });
    return entries;
}

std::vector<std::string> DefaultSourceExtensions()
{
    return {"pas", "dpr", "pp", "lpr", "dpk"};
}

} // namespace lanterna
