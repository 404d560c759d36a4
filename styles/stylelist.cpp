#include "styles/stylelist.h"

#include "styles/store.h"
#include "support/registry.h"

namespace lanterna {

namespace {

constexpr RootKey Hive = RootKey::CurrentUser;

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

void StyleList::select(int position)
{
    const bool listed = position >= 0 && position < static_cast<int>(names_.size());
    selected_ = listed ? position : NoSelection;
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
    storedCount_ = RemoveStyle(position);
    names_.erase(names_.begin() + position);
    select(static_cast<int>(names_.size()) - 1);
}

bool StyleList::complete() const
{
    return storedCount_ >= 0 && static_cast<std::size_t>(storedCount_) == names_.size();
}

void StyleList::appendAndSelect(const std::string& name)
{
    names_.push_back(name);
    ++storedCount_;
    select(static_cast<int>(names_.size()) - 1);
}

} // namespace lanterna
