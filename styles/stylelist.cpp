#include "styles/stylelist.h"

#include "styles/store.h"
#include "support/registry.h"

#include <algorithm>

namespace lanterna {

namespace {

constexpr RootKey Hive = RootKey::CurrentUser;

bool IsPosition(int position, const std::vector<std::string>& names)
{
    return position >= 0 && position < static_cast<int>(names.size());
}

// Where the style listed at `position` of `before` is listed in `after`: at
// the same position while that still carries its name, else at the only
// entry of that name. Names need not be unique, and a style has no other
// identity to go by. NoSelection when it is found neither way.
int FindAgain(int position, const std::vector<std::string>& before,
              const std::vector<std::string>& after)
{
    if (!IsPosition(position, before))
        return StyleList::NoSelection;
    const std::string& name = before[static_cast<std::size_t>(position)];
    if (IsPosition(position, after) && after[static_cast<std::size_t>(position)] == name)
        return position;
    const auto first = std::find(after.begin(), after.end(), name);
    if (first == after.end() || std::find(first + 1, after.end(), name) != after.end())
        return StyleList::NoSelection;
    return static_cast<int>(first - after.begin());
}

} // namespace

void StyleList::load()
{
    names_.clear();
    selected_ = NoSelection;
    storedCount_ = EnsureStyleStore();
    for (std::int32_t n = 0; n < storedCount_; ++n)
        names_.push_back(RegGetString(Hive, StyleKey(n), "Name"));

    if (const auto last = ReadLastStyle()) {
        select(*last);
    } else {
        RegPutInteger(Hive, StyleKeyRoot, "LastStyle", 0);
        select(0);
    }
}

bool StyleList::reload()
{
    const std::int32_t count = EnsureStyleStore();
    std::vector<std::string> names = ReadStyleNames(count);
    const int found = FindAgain(selected_, names_, names);
    storedCount_ = count;
    names_ = std::move(names);
    if (found != NoSelection)
        select(found);
    else
        select(IsPosition(selected_, names_) ? selected_ : static_cast<int>(names_.size()) - 1);
    styleIndex_ = selected_;
    return found != NoSelection;
}

void StyleList::select(int position)
{
    selected_ = IsPosition(position, names_) ? position : NoSelection;
}

void StyleList::change()
{
    styleIndex_ = selected_;
    RegPutInteger(Hive, StyleKeyRoot, "LastStyle", styleIndex_);
    if (styleIndex_ == 0)
        defaultstyle(0);
}

std::string StyleList::deleteRefusal() const
{
    if (selected_ == NoSelection)
        return DeleteWithoutSelectionMessage;
    if (selected_ == 0)
        return DeleteDefaultStyleMessage;
    return {};
}

void StyleList::deleteSelected()
{
    const int position = selected_;
    requireStoreMatches(position);
    reloadingOnFailure([&] { storedCount_ = RemoveStyle(position); });
    names_.erase(names_.begin() + position);
    select(static_cast<int>(names_.size()) - 1);
}

bool StyleList::complete() const
{
    return storedCount_ >= 0 && static_cast<std::size_t>(storedCount_) == names_.size();
}

void StyleList::storeNew(const StyleFields& fields, EditorState& state)
{
    state.EditedStyleKey = StyleKey(storeAdded(Style{fields, state}));
}

std::int32_t StyleList::storeAdded(const Style& style)
{
    requireStoreMatches(selected_);
    std::int32_t number = 0;
    reloadingOnFailure([&] { number = StoreNewStyle(style); });
    appendAndSelect(style.name);
    return number;
}

void StyleList::storeOver(int position, const Style& style)
{
    requireStoreMatches(position, Lost::SelectNothing);
    reloadingOnFailure([&] { StoreStyle(StyleKey(position), style); });
    if (IsPosition(position, names_))
        names_[static_cast<std::size_t>(position)] = style.name;
    select(position);
}

void StyleList::storeEdited(const StyleFields& fields, const EditorState& state)
{
    const std::int32_t position = styleIndex_;
    requireStoreMatches(position, Lost::SelectNothing);
    reloadingOnFailure([&] { StoreStyle(StyleKey(position), fields, state); });
    if (IsPosition(position, names_))
        names_[position] = fields.name;
}

void StyleList::appendAndSelect(const std::string& name)
{
    names_.push_back(name);
    ++storedCount_;
    select(static_cast<int>(names_.size()) - 1);
}

std::optional<std::string> StyleList::storeChange(int position) const
{
    std::int32_t count = 0;
    try {
        count = RegGetInteger(Hive, StyleKeyRoot, "Styles");
    } catch (const ERegistryException& unreadable) {
        // Gone or no number: no window of this program leaves it so, and the
        // registry's words say which it is.
        return unreadable.what();
    }
    if (count != storedCount_)
        return StylesChangedByAnotherWindow;
    // The count is checked first: reading the name of a style that is no
    // longer stored would leave an empty key behind.
    if (IsPosition(position, names_)
        && RegGetString(Hive, StyleKey(position), "Name") != names_[position])
        return StylesChangedByAnotherWindow;
    return std::nullopt;
}

void StyleList::requireStoreMatches(int position, Lost lost)
{
    const std::optional<std::string> change = storeChange(position);
    if (!change)
        return;
    if (!reload() && lost == Lost::SelectNothing) {
        selected_ = NoSelection;
        styleIndex_ = NoSelection;
    }
    throw EStylesChangedElsewhere(*change);
}

void StyleList::reloadingOnFailure(const std::function<void()>& change)
{
    try {
        change();
    } catch (const ESettingsStoreUnusable&) {
        // The store cannot be used (another program holds it locked past the
        // wait): reading it back now would only keep the window waiting as
        // long again before failing the same way. The check before the next
        // change finds what this one left.
        throw;
    } catch (...) {
        try {
            reload();
        } catch (const std::exception&) {
            // The store cannot be read back now; the list stays as it was,
            // and the check before the next change keeps it from being
            // acted on if it no longer matches.
        }
        throw;
    }
}

} // namespace lanterna
