// The registry routines off Windows, on the SQLite hive. Every routine is one
// HiveAccess: one connection, one transaction.
#include "support/registry_backend.h"
#include "support/registry_sqlite_hive.h"

#include <utility>

namespace lanterna {

namespace detail {

namespace {

using Mode = HiveAccess::Mode;

// Named in messages when not even the hive's path could be worked out.
constexpr const char* UnknownHiveName = "~/.config/lanterna/registry.sqlite";

// Runs `work` on one access to the hive. Any failure of SQLite or of the
// file is the store being unusable, never a missing key or value: those
// the hive answers without failing.
template <class Work>
auto OnHive(Mode mode, Work&& work)
{
    std::string path;
    try {
        path = HiveFilePath();
        MakeHiveFolder(path);
        HiveAccess hive(path, mode);
        return std::forward<Work>(work)(hive);
    } catch (const SqliteFailure& failure) {
        ThrowStoreUnusable(path.empty() ? UnknownHiveName : path, failure.what());
    }
}

std::vector<std::string> NamesOf(const std::vector<SubKey>& keys)
{
    std::vector<std::string> names;
    for (const auto& key : keys)
        names.push_back(key.name);
    return names;
}

// Lists are read whole before anything is written below them, so nothing
// the copy creates is ever visited by it.
void CopyContents(HiveAccess& hive, KeyId from, KeyId to)
{
    for (const auto& [name, value] : hive.Values(from))
        hive.PutValue(to, name, value);
    for (const auto& sub : hive.SubKeys(from))
        CopyContents(hive, sub.id, hive.CreateSubKey(to, sub.name));
}

} // namespace

std::optional<RawValue> ReadValueCreatingKey(RootKey, const std::string& keyPath,
                                             const std::string& name)
{
    return OnHive(Mode::Write, [&](HiveAccess& hive) {
        auto value = hive.GetValue(hive.CreateKey(SplitKeyPath(keyPath)), name);
        hive.Commit();
        return value;
    });
}

bool WriteValueCreatingKey(RootKey, const std::string& keyPath, const std::string& name,
                           const RawValue& value)
{
    // The hive refuses no single write: whatever fails, fails for the store.
    return OnHive(Mode::Write, [&](HiveAccess& hive) {
        hive.PutValue(hive.CreateKey(SplitKeyPath(keyPath)), name, value);
        hive.Commit();
        return true;
    });
}

void CopyKeyTree(RootKey, const std::string& from, const std::string& to)
{
    OnHive(Mode::Write, [&](HiveAccess& hive) {
        const auto source = hive.FindKey(SplitKeyPath(from));
        if (!source)
            return;
        CopyContents(hive, *source, hive.CreateKey(SplitKeyPath(to)));
        hive.Commit();
    });
}

void RemoveKeyTree(RootKey, const std::string& keyPath)
{
    OnHive(Mode::Write, [&](HiveAccess& hive) {
        if (const auto key = hive.FindKey(SplitKeyPath(keyPath))) {
            hive.RemoveTree(*key);
            hive.Commit();
        }
    });
}

std::optional<RawValue> GetRawValue(RootKey, const std::string& keyPath, const std::string& name)
{
    return OnHive(Mode::Read, [&](HiveAccess& hive) {
        const auto key = hive.FindKey(SplitKeyPath(keyPath));
        return key ? hive.GetValue(*key, name) : std::nullopt;
    });
}

std::vector<std::string> SubKeyNames(RootKey, const std::string& keyPath)
{
    return OnHive(Mode::Read, [&](HiveAccess& hive) {
        const auto key = hive.FindKey(SplitKeyPath(keyPath));
        return key ? NamesOf(hive.SubKeys(*key)) : std::vector<std::string>();
    });
}

std::vector<std::string> ValueNames(RootKey, const std::string& keyPath)
{
    return OnHive(Mode::Read, [&](HiveAccess& hive) {
        std::vector<std::string> names;
        if (const auto key = hive.FindKey(SplitKeyPath(keyPath)))
            for (const auto& value : hive.Values(*key))
                names.push_back(value.first);
        return names;
    });
}

} // namespace detail

bool RegHasKey(RootKey, const std::string& keyPath)
{
    return detail::OnHive(detail::Mode::Read, [&](detail::HiveAccess& hive) {
        return hive.FindKey(detail::SplitKeyPath(keyPath)).has_value();
    });
}

} // namespace lanterna
