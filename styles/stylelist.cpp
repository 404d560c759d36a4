#include "styles/stylelist.h"

#include "styles/store.h"
#include "support/registry.h"

namespace lanterna {

namespace {

constexpr RootKey Hive = RootKey::CurrentUser;

bool IsPosition(int position, const std::vector<std::string>& names)
{
    return position >= 0 && position < static_cast<int>(names.size());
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

void StyleList::reload()
{
    const std::int32_t count = EnsureStyleStore();
    std::vector<std::string> names = ReadStyleNames(count);
    storedCount_ = count;
    names_ = std::move(names);
    select(IsPosition(selected_, names_) ? selected_ : static_cast<int>(names_.size()) - 1);
    styleIndex_ = selected_;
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
    requireStoreMatches(selected_);
    reloadingOnFailure([&] {
        // One transaction on the SQLite hive, which a failure undoes whole;
        // the registry keeps each write, hence the take-back.
        RegistryBatch batch(Hive, BatchMode::Write);
        const std::int32_t number = ClaimNewStyleNumber();
        state.EditedStyleKey = StyleKey(number);
        try {
            StoreStyle(state.EditedStyleKey, fields, state);
        } catch (const ESettingsStoreUnusable&) {
            throw; // see reloadingOnFailure
        } catch (...) {
            // Left half-written, the style would be listed by its name
            // alone, and a second try would store it again.
            TakeBackNewStyle(number);
            throw;
        }
        batch.Commit();
    });
    appendAndSelect(fields.name);
}

void StyleList::storeEdited(const StyleFields& fields, const EditorState& state)
{
    const std::int32_t position = styleIndex_;
    requireStoreMatches(position);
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

bool StyleList::storeMatches(int position) const
{
    std::int32_t count = 0;
    try {
        count = RegGetInteger(Hive, StyleKeyRoot, "Styles");
    } catch (const ERegistryException&) {
        return false; // the count is gone or no number: not what was loaded
    }
    if (count != storedCount_)
        return false;
    // The count is checked first: reading the name of a style that is no
    // longer stored would leave an empty key behind.
    return !IsPosition(position, names_)
           || RegGetString(Hive, StyleKey(position), "Name") == names_[position];
}

void StyleList::requireStoreMatches(int position)
{
    if (storeMatches(position))
        return;
    reload();
    throw EStylesChangedElsewhere();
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
