#include "convert/publish.h"

#include "convert/nearestsource.h"
#include "convert/page.h"
#include "support/ascii.h"
#include "support/paths.h"
#include "support/perthread.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

namespace lanterna {

namespace {

namespace fs = std::filesystem;

bool IsUrlSafe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
           || c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

std::string UrlEscaped(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const unsigned char c : text) {
        if (IsUrlSafe(c)) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 15];
        }
    }
    return escaped;
}

namespace {

// An `in 'file'` text as a path here: Pascal sources spell their folders
// with "\" whatever the system.
fs::path InFilePath(std::string_view inFile)
{
    std::string path(inFile);
    if (NativePathSeparators.find('\\') == std::string_view::npos)
        std::replace(path.begin(), path.end(), '\\', '/');
    return fs::path(path);
}

std::string Normal(const fs::path& path)
{
    return path.lexically_normal().string();
}

} // namespace

std::string SourceBelowRoot(const std::string& source, const std::string& root)
{
    const fs::path path(source);
    if (root.empty())
        return path.filename().string();
    const fs::path below = path.lexically_relative(root);
    return (below.empty() || *below.begin() == ".." ? path.filename() : below).string();
}

std::string PageOfEntry(const RunEntry& entry)
{
    return entry.page.empty() ? PagePath(entry.path, NativePathSeparators) : entry.page;
}

std::string PageUnder(const RunEntry& entry, const std::string& outputFolder, PageNaming naming,
                      std::string_view extension)
{
    const std::string source = SourceBelowRoot(entry.path, entry.root);
    const std::string below = naming == PageNaming::KeepExtension
                                  ? source + std::string(extension)
                                  : PagePath(source, NativePathSeparators, extension);
    return Normal(fs::path(outputFolder) / below);
}

namespace {

// Gives every entry the page `pageOf` names, unless that page is a source of
// the run: then the entry fails, so no source is ever written.
template <class PageOf>
void PlacePages(std::vector<RunEntry>& entries, const PageOf& pageOf)
{
    std::unordered_set<std::string> sources;
    for (const auto& entry : entries)
        sources.insert(Normal(entry.path));
    for (auto& entry : entries) {
        if (!entry.failure.empty())
            continue;
        std::string page = pageOf(entry);
        if (sources.contains(page))
            entry.failure = PageReplacesRunSourceMessage;
        else
            entry.page = std::move(page);
    }
}

} // namespace

void PlaceBeside(std::vector<RunEntry>& entries, std::string_view extension)
{
    PlacePages(entries,
               [&](const RunEntry& entry) { return Normal(entry.path + std::string(extension)); });
}

void PlaceUnder(std::vector<RunEntry>& entries, const std::string& outputFolder, PageNaming naming,
                std::string_view extension)
{
    PlacePages(entries, [&](const RunEntry& entry) {
        return PageUnder(entry, outputFolder, naming, extension);
    });
}

std::string RelativeLink(const std::string& fromFolder, const std::string& target)
{
    const fs::path relative = fs::path(target).lexically_relative(fromFolder);
    return UrlEscaped((relative.empty() ? fs::path(target) : relative).generic_string());
}

struct UnitLinks::Table {
    // Tells one table from another, for what a thread keeps between links.
    const std::uint64_t serial = NextSerial();

    static std::uint64_t NextSerial()
    {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }

    struct Unit {
        std::string folder;
        std::string page;
    };
    // Lower-case unit name to its sources, in run order.
    std::unordered_map<std::string, std::vector<Unit>> byName;
    // Lower-case file name, extension and all, to its sources, in run order.
    std::unordered_map<std::string, std::vector<Unit>> byFileName;
    // Source path to page, and the same with the path in lower case.
    std::unordered_map<std::string, std::string> byPath;
    std::unordered_map<std::string, std::string> byLowerPath;

    const std::string* UnitNamed(const std::string& fromFolder, std::string_view name) const
    {
        const auto found = byName.find(AsciiLower(std::string(name)));
        if (found == byName.end())
            return nullptr;
        return &NearestSource(found->second, fromFolder).page;
    }

    // The file of that name nearest to `fromFolder`, letter case ignored.
    const std::string* FileNamed(const std::string& fromFolder, std::string_view name) const
    {
        const auto found = byFileName.find(AsciiLower(std::string(name)));
        if (found == byFileName.end())
            return nullptr;
        return &NearestSource(found->second, fromFolder).page;
    }

    const std::string* PageOfSource(const std::string& path) const
    {
        const auto found = byPath.find(path);
        return found == byPath.end() ? nullptr : &found->second;
    }

    // Sources written for a system that ignores letter case in file names
    // often spell the file otherwise than it is called.
    const std::string* PageOfFile(const std::string& path) const
    {
        if (const std::string* page = PageOfSource(path))
            return page;
        const auto found = byLowerPath.find(AsciiLower(path));
        return found == byLowerPath.end() ? nullptr : &found->second;
    }
};

UnitLinks::UnitLinks(const std::vector<RunEntry>& entries)
{
    auto table = std::make_shared<Table>();
    for (const auto& entry : entries) {
        if (!entry.failure.empty())
            continue;
        const fs::path source(Normal(entry.path));
        const std::string page = PageOfEntry(entry);
        // The compiler looks for a unit in .pp and .pas files, never in an
        // include file of the same name.
        if (AsciiLower(source.extension().string()) != ".inc")
            table->byName[AsciiLower(source.stem().string())].push_back(
                {source.parent_path().string(), page});
        table->byFileName[AsciiLower(source.filename().string())].push_back(
            {source.parent_path().string(), page});
        table->byPath[source.string()] = page;
        table->byLowerPath.try_emplace(AsciiLower(source.string()), page);
    }
    table_ = std::move(table);
}

// What every link from one source's page needs. A page's links are made
// one after another, each going through the same path arithmetic, so a
// thread keeps the last source's, and the links made from its page's folder.
struct UnitLinks::From {
    std::uint64_t table = 0;
    std::string sourcePath;
    fs::path folder;
    std::string folderText;
    // The source's page; null when it has none in the run.
    const std::string* page = nullptr;
    std::string pageFolder;
    std::unordered_map<const std::string*, std::string> links;

    void reset(const Table& of, std::string_view path)
    {
        sourcePath = path;
        const fs::path source(Normal(fs::path(path)));
        page = of.PageOfSource(source.string());
        folder = source.parent_path();
        folderText = folder.string();
        std::string newPageFolder = page ? fs::path(*page).parent_path().string() : std::string();
        // A link depends only on the table and the folder it starts from:
        // the sources of one folder, which come one after another, share
        // them.
        if (of.serial != table || newPageFolder != pageFolder)
            links.clear();
        table = of.serial;
        pageFolder = std::move(newPageFolder);
    }
};

UnitLinks::From& UnitLinks::FromSource(From& unshared, std::string_view sourcePath) const
{
    From* const cached = PerThreadCache<From>();
    From& from = cached ? *cached : unshared;
    if (from.table != table_->serial || from.sourcePath != sourcePath)
        from.reset(*table_, sourcePath);
    return from;
}

std::optional<std::string> UnitLinks::Include(std::string_view sourcePath,
                                              std::string_view name) const
{
    From unshared;
    From& from = FromSource(unshared, sourcePath);
    if (!from.page)
        return std::nullopt;
    const fs::path written = InFilePath(name);
    const bool hasExtension = written.has_extension();
    // The compiler tries the name as written, then with each of these.
    std::vector<fs::path> names{written};
    if (!hasExtension)
        for (const char* extension : {".inc", ".pp", ".pas"})
            names.push_back(fs::path(written).concat(extension));
    for (const auto& file : names)
        if (const std::string* to = table_->PageOfFile(Normal(from.folder / file)))
            return LinkTo(from, to);
    // A bare name may be one the compiler finds along its include path: the
    // run's nearest file of that name stands for it.
    if (written.has_parent_path())
        return std::nullopt;
    for (const auto& file : names)
        if (const std::string* to = table_->FileNamed(from.folderText, file.string()))
            return LinkTo(from, to);
    return std::nullopt;
}

std::optional<std::string> UnitLinks::operator()(std::string_view sourcePath,
                                                 std::string_view unitName,
                                                 std::string_view inFile) const
{
    From unshared;
    From& from = FromSource(unshared, sourcePath);
    if (!from.page)
        return std::nullopt;
    const std::string* const to =
        inFile.empty() ? table_->UnitNamed(from.folderText, unitName)
                       : table_->PageOfFile(Normal(from.folder / InFilePath(inFile)));
    return LinkTo(from, to);
}

std::optional<std::string> UnitLinks::LinkTo(From& from, const std::string* to)
{
    // A page that named itself would only lead back to where the reader is.
    if (!to || *to == *from.page)
        return std::nullopt;
    const auto [link, made] = from.links.try_emplace(to);
    if (made)
        link->second = RelativeLink(from.pageFolder, *to);
    return link->second;
}

} // namespace lanterna
