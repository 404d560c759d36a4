/*
 * Collects, by source path, the names of the declarations that jobs report, until someone asks for
 * them. sink() gives out a callback that files a list under the mutex, and take() moves a list out
 * and drops its entry. A second report for a path replaces the first.
 */
#include "cli/pagedeclarations.h"

#include <mutex>
#include <unordered_map>

namespace lanterna::cli {

struct PageDeclarations::Store {
    std::mutex mutex;
    std::unordered_map<std::string, std::vector<std::string>> bySource;
};

PageDeclarations::PageDeclarations()
    : store_(std::make_unique<Store>())
{
}

PageDeclarations::~PageDeclarations() = default;

DeclarationSink PageDeclarations::sink()
{
    // The callback holds a plain pointer to the Store, so copies of it all feed the same map.
    return
        [store = store_.get()](std::string_view sourcePath, std::vector<Declaration> declarations) {
            std::vector<std::string> names;
            names.reserve(declarations.size());
            for (auto& declaration : declarations)
                names.push_back(std::move(declaration.name));
            // The names are gathered before locking, so jobs wait for each other only around the
            // map.
            const std::lock_guard lock(store->mutex);
            store->bySource[std::string(sourcePath)] = std::move(names);
        };
}

std::vector<std::string> PageDeclarations::take(const std::string& sourcePath)
{
    const std::lock_guard lock(store_->mutex);
    const auto found = store_->bySource.find(sourcePath);
    if (found == store_->bySource.end())
        return {};
    std::vector<std::string> names = std::move(found->second);
    store_->bySource.erase(found);
    return names;
}

} // namespace lanterna::cli
