#include "shell/filelistmodel.h"

#include "shell/filelist.h"

#include <algorithm>

namespace lanterna {

std::vector<int> FileList::selected() const
{
    std::vector<int> positions;
    for (std::size_t i = 0; i < selected_.size(); ++i) {
        if (selected_[i])
            positions.push_back(static_cast<int>(i));
    }
    return positions;
}

std::vector<std::string> FileList::add(const std::vector<std::string>& chosen, bool ignoreCase)
{
    const std::vector<std::string> added = FilesToAdd(entries_, chosen, ignoreCase);
    entries_.insert(entries_.end(), added.begin(), added.end());
    selected_.resize(entries_.size(), false);
    keepACurrentEntry();
    return added;
}

std::vector<int> FileList::removeSelected()
{
    std::vector<int> removed;
    for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        if (!selected_[at])
            continue;
        entries_.erase(entries_.begin() + i);
        selected_.erase(selected_.begin() + i);
        removed.push_back(i);
    }
    current_ = std::min(current_, static_cast<int>(entries_.size()) - 1);
    keepACurrentEntry();
    return removed;
}

void FileList::select(const std::vector<int>& positions)
{
    std::fill(selected_.begin(), selected_.end(), false);
    for (int position : positions) {
        if (position >= 0 && position < static_cast<int>(selected_.size()))
            selected_[static_cast<std::size_t>(position)] = true;
    }
}

void FileList::moveCurrent(int position)
{
    current_ = position >= 0 && position < static_cast<int>(entries_.size()) ? position : -1;
}

// A list with entries always has a current one: the first until the user
// moves it.
void FileList::keepACurrentEntry()
{
    if (!entries_.empty() && current_ < 0)
        current_ = 0;
}

} // namespace lanterna
