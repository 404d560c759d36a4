#pragma once
// The style names the main window lists, which one is selected, and which
// style is current. Positions in the list are style numbers; everything here
// keeps it so. Plain C++: the window mirrors this into its drop-down list.

#include <cstdint>
#include <string>
#include <vector>

namespace lanterna {

inline constexpr const char* DeleteDefaultStyleMessage = "Impossible to delete de default style.";
inline constexpr const char* DeleteWithoutSelectionMessage = "Select the style to delete first.";
inline constexpr const char* DeleteQuestion = "Are you sure ?";
inline constexpr const char* EditWithoutSelectionMessage = "Select the style to edit first.";
inline constexpr const char* ListIncompleteMessage =
    "Not every stored style could be listed at start-up, so no style can be added "
    "until Lanterna is started again with the stored styles repaired.";

class StyleList {
public:
    static constexpr int NoSelection = -1;

    // Fills the list from the store: the first-run steps, every name in number
    // order, then the last used style selected (style 0 when "LastStyle"
    // cannot be read, which is then written as 0; nothing when it is no
    // position of the list). A name that is not text raises, leaving the
    // names read so far and no selection.
    void load();

    const std::vector<std::string>& names() const { return names_; }
    int selected() const { return selected_; }
    // The current style: what `selected()` was when `change()` last ran.
    std::int32_t styleIndex() const { return styleIndex_; }

    // Selection alone, as a click in the list makes it; out-of-range
    // positions select nothing. Follow with `change()`.
    void select(int position);
    // The selection becomes the current style and is recorded as "LastStyle";
    // style 0 is written afresh when its key has gone.
    void change();

    // Why the selected style cannot be deleted; empty when it can.
    std::string deleteRefusal() const;
    // Deletes the selected style, renumbering those behind it so that every
    // other style keeps its name and settings under the number of its new
    // position, then selects the last entry. Follow with `change()`.
    void deleteSelected();

    // False when a name could not be read at start-up: the list then shows
    // fewer styles than are stored, and a style added under the next stored
    // number would not land at the position the list gives it.
    bool complete() const;
    // A style just stored under the next number: listed last and selected.
    // Follow with `change()`.
    void appendAndSelect(const std::string& name);

private:
    std::vector<std::string> names_;
    int selected_ = NoSelection;
    std::int32_t styleIndex_ = 0;
    std::int32_t storedCount_ = 0;
};

} // namespace lanterna
