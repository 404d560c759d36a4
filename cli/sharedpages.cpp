#include "cli/sharedpages.h"

#include "cli/options.h"
#include "support/fileidentity.h"

#include <algorithm>

namespace lanterna::cli {

namespace {

// What tells one source from another: two spellings of one file, through a
// link, are one source and lose nothing when they share its page.
std::string SourceKey(const std::string& source)
{
    return FileIdentity(source).value_or(source);
}

} // namespace

bool SharedPages::Written(const std::string& source, const std::string& page)
{
    const std::size_t group = groups_.GroupOf(RunEntry{source, {}, {}, page});
    const bool first = group == pages_.size();
    if (first) {
        // Most pages have one source: it is looked at only when another comes.
        pages_.push_back({page, {source}, {}, source});
        return true;
    }
    Page& shared = pages_[group];
    if (shared.keys.empty())
        shared.keys.push_back(SourceKey(shared.sources.front()));
    const std::string key = SourceKey(source);
    const auto known = std::find(shared.keys.begin(), shared.keys.end(), key);
    if (known == shared.keys.end()) {
        shared.keys.push_back(key);
        shared.sources.push_back(source);
        shared.kept = source;
    } else {
        shared.kept = shared.sources[static_cast<std::size_t>(known - shared.keys.begin())];
    }
    return false;
}

std::vector<std::string> SharedPages::Messages() const
{
    std::vector<std::string> messages;
    for (const auto& page : pages_)
        if (page.sources.size() > 1)
            messages.push_back(SharedPageMessage(page.sources, page.path, page.kept));
    return messages;
}

std::string SharedPageMessage(const std::vector<std::string>& sources, const std::string& page,
                              const std::string& kept)
{
    std::string names;
    for (std::size_t n = 0; n < sources.size(); ++n) {
        if (n > 0)
            names += n + 1 == sources.size() ? " and " : ", ";
        names += sources[n];
    }
    return std::string(ProgramName) + ": " + names + " share the page " + page + "; " + kept
           + " is kept";
}

} // namespace lanterna::cli
