#pragma once
// The main window's file list as the presenter keeps it: the entries in the
// order added, which of them the user selected, and the current entry (the
// one with the focus mark). The views show it and report what the user did.

#include <string>
#include <vector>

namespace lanterna {

class FileList {
public:
    const std::vector<std::string>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    // The entry with the focus mark; -1 for none.
    int current() const { return current_; }
    std::vector<int> selected() const;

    // Appends the chosen files that are not listed yet, in the order chosen,
    // and returns them. Selects nothing and leaves the focus mark where it
    // is; a list that had none gets it on its first entry.
    std::vector<std::string> add(const std::vector<std::string>& chosen, bool ignoreCase);
    // Removes every selected entry and returns their positions, the last
    // first, so that removing rows in that order removes the same entries.
    // The focus mark keeps its position among the entries left, or goes to
    // the last one when that position is gone.
    std::vector<int> removeSelected();

    // What the user did in the list: selected exactly these entries, moved
    // the focus mark (-1: the list reports none).
    void select(const std::vector<int>& positions);
    void moveCurrent(int position);

private:
    void keepACurrentEntry();

    std::vector<std::string> entries_;
    std::vector<bool> selected_;
    int current_ = -1;
};

} // namespace lanterna
