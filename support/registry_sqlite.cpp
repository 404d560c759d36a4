// The registry routines off Windows, on the SQLite hive. Every routine is one
// HiveAccess, one transaction on the thread's kept connection, unless it
// runs inside a RegistryBatch, whose access it shares.
#include "support/registry_backend.h"
#include "support/registry_sqlite_thread.h"

#include <utility>

namespace lanterna {

namespace detail {

namespace {

using Mode = HiveAccess::Mode;

// Named in messages when not even the hive's path could be worked out.
constexpr const char* UnknownHiveName = "~/.config/lanterna/registry.sqlite";

[[noreturn]] void ThrowHiveUnusable(const std::string& path, const std::string& reason)
{
    ThrowStoreUnusable(path.empty() ? UnknownHiveName : path, reason);
}

// Notes the file as an access left it once the access is over, whatever
// way it ends.
class AccessEnd {
public:
    explicit AccessEnd(ThreadHive& thread)
        : thread_(thread)
    {
    }
    ~AccessEnd() { thread_.AccessEnded(); }
    AccessEnd(const AccessEnd&) = delete;
    AccessEnd& operator=(const AccessEnd&) = delete;

private:
    ThreadHive& thread_;
};

template <class Work>
auto InBatch(ThreadHive& thread, Mode mode, Work&& work)
{
    HiveBatch& batch = thread.batch;
    try {
        if (batch.failure)
            throw SqliteFailure(*batch.failure);
        if (batch.path.empty())
            batch.path = HiveFilePath();
        return std::forward<Work>(work)(thread.BatchAccess(mode));
    } catch (const SqliteFailure& failure) {
        batch.failure = failure.what();
        ThrowHiveUnusable(batch.path, failure.what());
    }
}

// Runs `work` on one access to the hive, or on the batch's. Any failure of
// SQLite or of the file is the store being unusable, never a missing key or
// value: those the hive answers without failing.
template <class Work>
auto OnHive(Mode mode, Work&& work)
{
    ThreadHive& thread = CurrentThreadHive();
    if (thread.batch.depth > 0)
        return InBatch(thread, mode, std::forward<Work>(work));
    std::string path;
    try {
        path = HiveFilePath();
        const AccessEnd end(thread);
        HiveAccess hive(thread.Connect(path), path, mode);
        return std::forward<Work>(work)(hive);
    } catch (const SqliteFailure& failure) {
        thread.Drop();
        ThrowHiveUnusable(path, failure.what());
    }
}

bool InReadBatch()
{
    const HiveBatch& batch = CurrentThreadHive().batch;
    return batch.depth > 0 && batch.mode == Mode::Read
           && !(batch.access && batch.access->mode() == Mode::Write);
}

// Inside a Read batch a value whose key exists is read without asking for
// the write lock; nothing when the key is missing and has to be created.
std::optional<std::optional<RawValue>> ReadValueOfExistingKey(const std::string& keyPath,
                                                              const std::string& name)
{
    return OnHive(Mode::Read, [&](HiveAccess& hive) -> std::optional<std::optional<RawValue>> {
        const auto key = hive.FindKey(SplitKeyPath(keyPath));
        if (!key)
            return std::nullopt;
        return hive.GetValue(*key, name);
    });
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
    if (InReadBatch())
        if (auto value = ReadValueOfExistingKey(keyPath, name))
            return *value;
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
        CopyKeyContents(hive, *source, hive, hive.CreateKey(SplitKeyPath(to)));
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

RegistryBatch::RegistryBatch(RootKey, BatchMode mode)
{
    detail::HiveBatch& batch = detail::CurrentThreadHive().batch;
    outermost_ = batch.depth++ == 0;
    if (outermost_)
        batch.mode = mode == BatchMode::Write ? detail::Mode::Write : detail::Mode::Read;
}

RegistryBatch::~RegistryBatch()
{
    detail::ThreadHive& thread = detail::CurrentThreadHive();
    if (outermost_)
        thread.EndBatch();
    else if (thread.batch.depth > 0)
        --thread.batch.depth;
}

void RegistryBatch::Commit()
{
    if (!outermost_)
        return;
    detail::ThreadHive& thread = detail::CurrentThreadHive();
    detail::HiveBatch& batch = thread.batch;
    try {
        if (batch.failure)
            throw detail::SqliteFailure(*batch.failure);
        thread.CommitBatch();
    } catch (const detail::SqliteFailure& failure) {
        batch.failure = failure.what();
        detail::ThrowHiveUnusable(batch.path, failure.what());
    }
}

} // namespace lanterna
