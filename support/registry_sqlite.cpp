// The registry routines off Windows, on the SQLite hive. Every routine is one
// HiveAccess: one connection, one transaction.
#include "support/registry_backend.h"
#include "support/registry_sqlite_hive.h"

namespace lanterna {

namespace detail {

namespace {

using Mode = HiveAccess::Mode;

std::vector<std::string> NamesOf(const std::vector<SubKey>& keys)
{
    std::vector<std::string> names;
    for (const auto& key : keys)
        names.push_back(key.name);
    return names;
}

void PutCopiedValue(HiveAccess& hive, KeyId key, const std::string& name, const RawValue& value)
{
    try {
        hive.PutValue(key, name, value);
    } catch (const SqliteFailure&) {
        ThrowSetDataFailed(name);
    }
}

// Lists are read whole before anything is written below them, so nothing
// the copy creates is ever visited by it.
void CopyContents(HiveAccess& hive, KeyId from, KeyId to)
{
    for (const auto& [name, value] : hive.Values(from))
        PutCopiedValue(hive, to, name, value);
    for (const auto& sub : hive.SubKeys(from))
        CopyContents(hive, sub.id, hive.CreateSubKey(to, sub.name));
}

} // namespace

KeyedRead ReadValueCreatingKey(RootKey, const std::string& keyPath, const std::string& name)
{
    try {
        HiveAccess hive(Mode::Write);
        auto value = hive.GetValue(hive.CreateKey(SplitKeyPath(keyPath)), name);
        hive.Commit();
        return {true, std::move(value)};
    } catch (const SqliteFailure&) {
        return {};
    }
}

bool WriteValueCreatingKey(RootKey, const std::string& keyPath, const std::string& name,
                           const RawValue& value)
{
    try {
        HiveAccess hive(Mode::Write);
        hive.PutValue(hive.CreateKey(SplitKeyPath(keyPath)), name, value);
        hive.Commit();
        return true;
    } catch (const SqliteFailure&) {
        return false;
    }
}

void CopyKeyTree(RootKey, const std::string& from, const std::string& to)
{
    // Failures outside the writing of a value (opening or locking the hive,
    // making a key, committing) have no value name to report.
    try {
        HiveAccess hive(Mode::Write);
        const auto source = hive.FindKey(SplitKeyPath(from));
        if (!source)
            return;
        CopyContents(hive, *source, hive.CreateKey(SplitKeyPath(to)));
        hive.Commit();
    } catch (const SqliteFailure&) {
        ThrowSetDataFailed("");
    }
}

std::optional<RawValue> GetRawValue(RootKey, const std::string& keyPath, const std::string& name)
{
    try {
        HiveAccess hive(Mode::Read);
        const auto key = hive.FindKey(SplitKeyPath(keyPath));
        return key ? hive.GetValue(*key, name) : std::nullopt;
    } catch (const SqliteFailure&) {
        return std::nullopt;
    }
}

std::vector<std::string> SubKeyNames(RootKey, const std::string& keyPath)
{
    try {
        HiveAccess hive(Mode::Read);
        const auto key = hive.FindKey(SplitKeyPath(keyPath));
        return key ? NamesOf(hive.SubKeys(*key)) : std::vector<std::string>();
    } catch (const SqliteFailure&) {
        return {};
    }
}

std::vector<std::string> ValueNames(RootKey, const std::string& keyPath)
{
    try {
        HiveAccess hive(Mode::Read);
        std::vector<std::string> names;
        if (const auto key = hive.FindKey(SplitKeyPath(keyPath)))
            for (const auto& value : hive.Values(*key))
                names.push_back(value.first);
        return names;
    } catch (const SqliteFailure&) {
        return {};
    }
}

} // namespace detail

void RegRemoveKey(RootKey, const std::string& keyPath)
{
    const auto path = detail::SplitKeyPath(keyPath);
    // The registry refuses to delete a root; so does the hive.
    if (path.empty())
        return;
    try {
        detail::HiveAccess hive(detail::Mode::Write);
        if (const auto key = hive.FindKey(path)) {
            hive.RemoveTree(*key);
            hive.Commit();
        }
    } catch (const std::exception&) {
        // Never raises: a key that cannot be removed is left as it is.
    }
}

bool RegHasKey(RootKey, const std::string& keyPath)
{
    try {
        detail::HiveAccess hive(detail::Mode::Read);
        return hive.FindKey(detail::SplitKeyPath(keyPath)).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace lanterna
