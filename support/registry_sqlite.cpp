// The registry routines off Windows, on the SQLite hive. Every routine is one
// HiveAccess, a connection and a transaction of its own, unless it runs
// inside a RegistryBatch, whose access it shares.
#include "support/registry_backend.h"
#include "support/registry_sqlite_batch.h"

#include <type_traits>
#include <utility>

namespace lanterna {

namespace detail {

namespace {

using Mode = HiveAccess::Mode;

// Runs `work` on one access to the hive, or on the batch's. Any failure of
// SQLite or of the file is the store being unusable, never a missing key or
// value: those the hive answers without failing.
template <class Work>
auto OnHive(Mode mode, Work&& work)
{
    HiveBatch& batch = HiveBatch::OfThisThread();
    if (batch.Active())
        return batch.Run(mode, std::forward<Work>(work));
    std::string path;
    try {
        path = HiveFilePath();
        HiveAccess hive(path, mode);
        if constexpr (std::is_void_v<decltype(work(hive))>) {
            std::forward<Work>(work)(hive);
            hive.Commit();
        } else {
            auto result = std::forward<Work>(work)(hive);
            hive.Commit();
            return result;
        }
    } catch (const SqliteFailure& failure) {
        ThrowHiveUnusable(path, failure.what());
    }
}

std::vector<std::string> NamesOf(const std::vector<SubKey>& keys)
{
    std::vector<std::string> names;
    for (const auto& key : keys)
        names.push_back(key.name);
    return names;
}

} // namespace

std::optional<RawValue> ReadValueCreatingKey(RootKey, const std::string& keyPath,
                                             const std::string& name)
{
    const auto parts = SplitKeyPath(keyPath);
    // A key that exists is read without the write lock, so a hive this user
    // may only read can still be read, and a writer elsewhere holds no
    // reader up; only a missing key has to be created.
    using Found = std::optional<std::optional<RawValue>>;
    const Found found = OnHive(Mode::Read, [&](HiveAccess& hive) {
        const auto key = hive.FindKey(parts);
        return key ? Found(hive.GetValue(*key, name)) : std::nullopt;
    });
    if (found)
        return *found;
    return OnHive(Mode::Write,
                  [&](HiveAccess& hive) { return hive.GetValue(hive.CreateKey(parts), name); });
}

bool WriteValueCreatingKey(RootKey, const std::string& keyPath, const std::string& name,
                           const RawValue& value)
{
    // The hive refuses no single write: whatever fails, fails for the store.
    OnHive(Mode::Write, [&](HiveAccess& hive) {
        hive.PutValue(hive.CreateKey(SplitKeyPath(keyPath)), name, value);
    });
    return true;
}

void CopyKeyTree(RootKey, const std::string& from, const std::string& to)
{
    OnHive(Mode::Write, [&](HiveAccess& hive) {
        if (const auto source = hive.FindKey(SplitKeyPath(from)))
            CopyKeyContents(hive, *source, hive.CreateKey(SplitKeyPath(to)));
    });
}

void RemoveKeyTree(RootKey, const std::string& keyPath)
{
    OnHive(Mode::Write, [&](HiveAccess& hive) {
        if (const auto key = hive.FindKey(SplitKeyPath(keyPath)))
            hive.RemoveTree(*key);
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

RegistryBatch::RegistryBatch(RootKey, BatchMode mode)
    : outermost_(detail::HiveBatch::OfThisThread().Enter(
        mode == BatchMode::Write ? detail::Mode::Write : detail::Mode::Read))
{
}

RegistryBatch::~RegistryBatch()
{
    detail::HiveBatch::OfThisThread().Leave(outermost_);
}

void RegistryBatch::Commit()
{
    if (outermost_)
        detail::HiveBatch::OfThisThread().Commit();
}

} // namespace lanterna
