#include "shell/filelist.h"

#include "convert/sourcesearch.h"
#include "convert/page.h"
#include "support/ascii.h"

#include <algorithm>

namespace lanterna {

namespace {

// "*.pas *.paS *.pAs ..." : every letter case of `extension`.
std::string EveryCasePattern(std::string_view extension)
{
    std::string patterns;
    const unsigned variants = 1u << extension.size();
    // Each mask is one spelling, its highest bit standing for the first letter. For "pp" the masks
    // 0 to 3 give *.pp *.pP *.Pp *.PP; three letters give 8 patterns.
    for (unsigned mask = 0; mask < variants; ++mask) {
        if (!patterns.empty())
            patterns += ' ';
        patterns += "*.";
        for (std::size_t i = 0; i < extension.size(); ++i)
            patterns += (mask >> (extension.size() - 1 - i)) & 1u ? AsciiUpper(extension[i])
                                                                  : extension[i];
    }
    return patterns;
}

} // namespace

bool SameFile(std::string_view a, std::string_view b, bool ignoreCase)
{
    if (!ignoreCase)
        return a == b;
    return EqualIgnoringAsciiCase(a, b);
}

std::vector<std::string> FilesToAdd(const std::vector<std::string>& listed,
                                    const std::vector<std::string>& chosen, bool ignoreCase)
{
    std::vector<std::string> added;
    for (const auto& file : chosen) {
        const bool isListed = std::any_of(
            listed.begin(), listed.end(),
            [&](const std::string& entry) { return SameFile(entry, file, ignoreCase); });
        if (!isListed)
            added.push_back(file);
    }
    return added;
}

std::string ChoosePage(const std::string& sourcePath, const std::string& startPagePath,
                       std::string_view separators,
                       const std::function<bool(const std::string&)>& isFile)
{
    const std::string htm = PagePath(sourcePath, separators);
    if (isFile(htm))
        return htm;
    // The second candidate is the first plus one letter, so this relies on PagePath ending in
    // ".htm".
    const std::string html = htm + "l";
    if (isFile(html))
        return html;
    return startPagePath;
}

std::string SizeText(std::int64_t size, std::string_view thousandsSeparator)
{
    if (size == 0)
        return {};
    // Negative values skip the grouping, which would count the minus sign as a digit and turn -100
    // into "-,100".
    if (size < 0)
        return std::to_string(size);
    const std::string digits = std::to_string(size);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains, never before the first:
        // 1234567 has 6 left at i = 1 and 3 at i = 4, giving 1,234,567 with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += thousandsSeparator;
        text += digits[i];
    }
    return text;
}

std::vector<std::string> DroppedSources(const std::vector<std::string>& paths)
{
    return SourcesToAdd(FindSources(paths, DefaultSourceExtensions()));
}

std::vector<std::string> SourcesToAdd(const std::vector<RunEntry>& found)
{
    std::vector<std::string> sources;
    for (const auto& entry : found) {
        // A non-empty failure marks a place that could not be searched, not a source to list.
        if (entry.failure.empty())
            sources.push_back(entry.path);
    }
    return sources;
}

NamedPaths PartNamedPaths(const std::vector<std::string>& paths, bool ignoreCase,
                          const std::function<bool(const std::string&)>& isFile)
{
    NamedPaths parted;
    for (const auto& path : paths) {
        if (!isFile(path))
            parted.refused.push_back(path);
        else if (!FilesToAdd(parted.files, {path}, ignoreCase).empty())
            parted.files.push_back(path);
    }
    return parted;
}

std::vector<std::string> OpenDialogFilters(bool ignoreCase)
{
    if (ignoreCase)
        return {"Pascal Files (*.pas)", "Delphi Project Files (*.dpr)",
                "Other Pascal Sources (*.pp *.lpr *.dpk *.inc)", "All Files (*.*)"};
    return {"Pascal Files (" + EveryCasePattern("pas") + ")",
            "Delphi Project Files (" + EveryCasePattern("dpr") + ")",
            "Other Pascal Sources (" + EveryCasePattern("pp") + " " + EveryCasePattern("lpr") + " "
                + EveryCasePattern("dpk") + " " + EveryCasePattern("inc") + ")",
            "All Files (*)"};
}

} // namespace lanterna
