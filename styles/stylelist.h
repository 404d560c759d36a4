#pragma once
// The style names the main window lists, which one is selected, and which
// style is current. Positions in the list are style numbers; everything here
// keeps it so. Plain C++: the window mirrors this into its drop-down list.
//
// Several lists (two windows, two copies of the program) may work on one
// store, and other programs may change it. Before Delete, New or Edit
// changes anything, the list checks that the store still holds what it
// shows; and after a failed change it reads the store again, so its
// positions stay the stored style numbers. A store that cannot be used at
// all is the exception: trying it again would keep the window waiting once
// more (about 2 s) for the same error, so the list stays, and the next check
// finds out what changed.

#include "styles/draft.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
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
inline constexpr const char* StylesChangedByAnotherWindow =
    "The stored styles were changed by another Lanterna window";
inline constexpr const char* ListReloadedNote = "; the list has been reloaded.";
inline constexpr const char* StylesChangedElsewhereMessage =
    "The stored styles were changed by another Lanterna window; the list has been reloaded.";

// A change refused because the store no longer matches the list; the list
// has been reloaded and nothing was written. The message says what was
// found, then that the list has been reloaded: another window's change
// (StylesChangedElsewhereMessage), or the registry's own words for a count
// that can no longer be read, such as "Failed to get data for 'Styles'"
// when another program removed the stored styles.
class EStylesChangedElsewhere : public std::runtime_error {
public:
    explicit EStylesChangedElsewhere(const std::string& found = StylesChangedByAnotherWindow)
        : std::runtime_error(found + ListReloadedNote)
    {
    }
};

class StyleList {
public:
    static constexpr int NoSelection = -1;

    // Fills the list from the store: the first-run steps, every name in number
    // order, then the last used style selected (style 0 when "LastStyle"
    // cannot be read, which is then written as 0; nothing when it is no
    // position of the list). A name that is not text raises, leaving the
    // names read so far and no selection.
    void load();

    // Reads the count and the names again, writing nothing but the first-run
    // steps when the count has gone. The selection stays with the style it
    // was on: at its position when that still holds the name listed there,
    // else at the only entry of that name. True when it was found so;
    // otherwise it stays at its position when that is still one, else goes
    // to the last entry. Either way it becomes the current style. Raises
    // when the store cannot be read; the list is then as it was.
    bool reload();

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
    // Raises EStylesChangedElsewhere when the store does not match the list;
    // any other failure raises after the list has been reloaded.
    void deleteSelected();

    // False when a name could not be read at start-up: the list then shows
    // fewer styles than are stored, and a style added under the next stored
    // number would not land at the position the list gives it.
    bool complete() const;
    // New's OK: stores the style under the next number (recorded in
    // `state.EditedStyleKey`), lists it last and selects it. Follow with
    // `change()`. Checks and reloads as Delete does; a failure half-way
    // takes back what was written when no one else has added a style since.
    void storeNew(const StyleFields& fields, EditorState& state);
    // Edit's OK: stores the style over the current one and shows its new
    // name at once. Checks and reloads as Delete does, but when the reload
    // cannot find the current style by its name (another window deleted or
    // renamed it), nothing is left selected or current: writing over what
    // now stands at its position could overwrite another style.
    void storeEdited(const StyleFields& fields, const EditorState& state);
    // An imported style: stored under the next number and listed last, as
    // New stores one; returns the number. Follow with `change()`.
    std::int32_t storeAdded(const Style& style);
    // An imported style over the one listed at `position`, which is then
    // selected. Checks and reloads as Edit's OK does. Follow with `change()`.
    void storeOver(int position, const Style& style);
    // A style just stored under the next number: listed last and selected.
    // Follow with `change()`.
    void appendAndSelect(const std::string& name);

private:
    // What keeps the store from matching the list, in the words of the
    // refusal; nothing when it holds as many styles as the list was loaded
    // with and, at `position` (when it is one), a style of the name listed
    // there.
    std::optional<std::string> storeChange(int position) const;
    // What the list does when a reload after a refusal cannot find the
    // selected style by its name.
    enum class Lost { KeepPosition, SelectNothing };
    void requireStoreMatches(int position, Lost lost = Lost::KeepPosition);
    void reloadingOnFailure(const std::function<void()>& change);

    std::vector<std::string> names_;
    int selected_ = NoSelection;
    std::int32_t styleIndex_ = 0;
    std::int32_t storedCount_ = 0;
};

} // namespace lanterna
