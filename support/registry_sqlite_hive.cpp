#include "support/registry_sqlite_hive.h"

#include "support/paths.h"
#include "support/registry_backend.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace lanterna::detail {

namespace {

// Far longer than any other copy's one short call takes; short enough that
// a window waiting on a store someone keeps locked does not look dead.
constexpr int DefaultBusyTimeoutMs = 2'000;

std::int64_t PragmaNumber(SqliteConnection& connection, const char* sql)
{
    SqliteStatement pragma(connection, sql);
    return pragma.Step() ? pragma.ColumnInt(0) : 0;
}

// A file cut short still has a valid first page, and SQLite would go on
// writing to the pages it has; such a hive is refused before anything is
// read or written, so it stays as it was found.
void RequireWholeFile(SqliteConnection& connection, const std::string& path)
{
    const std::int64_t expected = PragmaNumber(connection, "PRAGMA page_count")
                                  * PragmaNumber(connection, "PRAGMA page_size");
    std::error_code error;
    const auto actual = std::filesystem::file_size(path, error);
    // An empty or missing file is a new hive; a write access counts the
    // first page it is about to lay out.
    if (error || actual == 0)
        return;
    if (static_cast<std::int64_t>(actual) < expected)
        throw SqliteFailure("the file is shorter than its contents say (damaged or cut short)");
}

bool HasTables(SqliteConnection& connection)
{
    SqliteStatement version(connection, "PRAGMA user_version");
    return version.Step() && version.ColumnInt(0) != 0;
}

// Run inside the write transaction, so two processes starting on a new file
// lay it out once.
bool LaidOutTables(SqliteConnection& connection, SqliteTransaction::Mode mode)
{
    if (HasTables(connection))
        return true;
    if (mode == SqliteTransaction::Mode::Read)
        return false;
    connection.Execute(R"sql(
        CREATE TABLE hive_keys(
            id INTEGER PRIMARY KEY,
            parent INTEGER NOT NULL,
            name TEXT NOT NULL COLLATE NOCASE,
            UNIQUE(parent, name));
        CREATE TABLE hive_values(
            key INTEGER NOT NULL,
            name TEXT NOT NULL COLLATE NOCASE,
            type INTEGER NOT NULL,
            data BLOB NOT NULL,
            PRIMARY KEY(key, name)) WITHOUT ROWID;
        PRAGMA user_version = 1;
    )sql");
    return true;
}

std::string EnvOrEmpty(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string DefaultHiveFilePath()
{
    std::string config = EnvOrEmpty("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') {
        const std::string home = EnvOrEmpty("HOME");
        if (home.empty())
            throw SqliteFailure("no home folder to keep the hive in");
        config = home + "/.config";
    }
    return config + "/lanterna/registry.sqlite";
}

// Named in messages when not even the hive's path could be worked out.
constexpr const char* UnknownHiveName = "~/.config/lanterna/registry.sqlite";

bool IsMissing(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

void MakeHiveFolder(const std::string& path)
{
    const std::string folder(FolderPart(path, PosixPathSeparators));
    if (!folder.empty() && !MakeFolders(folder))
        throw SqliteFailure("its folder cannot be created");
}

RawValue ValueFromRow(const SqliteStatement& row, int typeColumn)
{
    return {static_cast<ValueType>(row.ColumnInt(typeColumn)), row.ColumnBlob(typeColumn + 1)};
}

} // namespace

std::string HiveFilePath()
{
    const std::string path = EnvOrEmpty("LANTERNA_REGISTRY");
    return path.empty() ? DefaultHiveFilePath() : path;
}

int HiveBusyTimeoutMs()
{
    const std::string text = EnvOrEmpty("LANTERNA_REGISTRY_WAIT_MS");
    int ms = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    const bool number = !text.empty() && error == std::errc{} && end == text.data() + text.size();
    return number && ms >= 0 ? ms : DefaultBusyTimeoutMs;
}

void ThrowHiveUnusable(const std::string& path, const std::string& reason)
{
    ThrowStoreUnusable(path.empty() ? UnknownHiveName : path, reason);
}

HiveAccess::HiveAccess(const std::string& path, Mode mode)
    : mode_(mode)
{
    if (mode == Mode::Read && IsMissing(path))
        return;
    MakeHiveFolder(path);
    connection_.emplace(path, HiveBusyTimeoutMs());
    // SQLite's rollback journal with full syncing: a process killed mid-call
    // leaves a journal the next access rolls back, so the file keeps every
    // call committed before, and no -wal/-shm files stay next to the hive.
    connection_->Execute("PRAGMA synchronous = FULL");
    transaction_.emplace(*connection_, mode);
    RequireWholeFile(*connection_, path);
    hasTables_ = LaidOutTables(*connection_, mode);
}

std::optional<KeyId> HiveAccess::FindKey(const std::vector<std::string>& path)
{
    KeyId key = RootKeyId;
    for (const auto& name : path) {
        const auto sub = FindSubKey(key, name);
        if (!sub)
            return std::nullopt;
        key = *sub;
    }
    return key;
}

KeyId HiveAccess::CreateKey(const std::vector<std::string>& path)
{
    KeyId key = RootKeyId;
    for (const auto& name : path)
        key = CreateSubKey(key, name);
    return key;
}

KeyId HiveAccess::CreateSubKey(KeyId parent, const std::string& name)
{
    if (const auto existing = FindSubKey(parent, name))
        return *existing;
    SqliteStatement insert(*connection_,
                           "INSERT INTO hive_keys(parent, name) VALUES(?1, ?2) RETURNING id");
    insert.BindInt(1, parent).BindText(2, name);
    if (!insert.Step())
        throw SqliteFailure("new key without an id");
    return insert.ColumnInt(0);
}

std::optional<KeyId> HiveAccess::FindSubKey(KeyId parent, const std::string& name)
{
    if (!hasTables_)
        return std::nullopt;
    SqliteStatement& select =
        Reused(findSubKey_, "SELECT id FROM hive_keys WHERE parent = ?1 AND name = ?2");
    select.BindInt(1, parent).BindText(2, name);
    if (!select.Step())
        return std::nullopt;
    return select.ColumnInt(0);
}

std::vector<SubKey> HiveAccess::SubKeys(KeyId key)
{
    std::vector<SubKey> keys;
    if (!hasTables_)
        return keys;
    SqliteStatement select(*connection_,
                           "SELECT id, name FROM hive_keys WHERE parent = ?1 ORDER BY name");
    select.BindInt(1, key);
    while (select.Step())
        keys.push_back({select.ColumnInt(0), select.ColumnText(1)});
    return keys;
}

void HiveAccess::RemoveTree(KeyId key)
{
    // Values first: the key rows are what finds them.
    for (const char* sql : {
             "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL"
             " SELECT k.id FROM hive_keys k JOIN tree t ON k.parent = t.id)"
             " DELETE FROM hive_values WHERE key IN tree",
             "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL"
             " SELECT k.id FROM hive_keys k JOIN tree t ON k.parent = t.id)"
             " DELETE FROM hive_keys WHERE id IN tree",
         }) {
        SqliteStatement remove(*connection_, sql);
        remove.BindInt(1, key);
        remove.Step();
    }
}

std::optional<RawValue> HiveAccess::GetValue(KeyId key, const std::string& name)
{
    if (!hasTables_)
        return std::nullopt;
    SqliteStatement& select =
        Reused(getValue_, "SELECT type, data FROM hive_values WHERE key = ?1 AND name = ?2");
    select.BindInt(1, key).BindText(2, name);
    if (!select.Step())
        return std::nullopt;
    return ValueFromRow(select, 0);
}

std::vector<std::pair<std::string, RawValue>> HiveAccess::Values(KeyId key)
{
    std::vector<std::pair<std::string, RawValue>> values;
    if (!hasTables_)
        return values;
    SqliteStatement select(*connection_,
                           "SELECT name, type, data FROM hive_values WHERE key = ?1 ORDER BY name");
    select.BindInt(1, key);
    while (select.Step())
        values.emplace_back(select.ColumnText(0), ValueFromRow(select, 1));
    return values;
}

void HiveAccess::PutValue(KeyId key, const std::string& name, const RawValue& value)
{
    // An existing value keeps the case of its name, as in the registry.
    SqliteStatement upsert(*connection_,
                           "INSERT INTO hive_values(key, name, type, data) VALUES(?1, ?2, ?3, ?4)"
                           " ON CONFLICT(key, name) DO UPDATE SET"
                           " type = excluded.type, data = excluded.data");
    upsert.BindInt(1, key)
        .BindText(2, name)
        .BindInt(3, static_cast<std::int64_t>(value.type))
        .BindBlob(4, value.bytes);
    upsert.Step();
}

// Lists are read whole before anything is written below them, so nothing
// the copy creates is ever visited by it.
void CopyKeyContents(HiveAccess& hive, KeyId from, KeyId to)
{
    for (const auto& [name, value] : hive.Values(from))
        hive.PutValue(to, name, value);
    for (const auto& sub : hive.SubKeys(from))
        CopyKeyContents(hive, sub.id, hive.CreateSubKey(to, sub.name));
}

SqliteStatement& HiveAccess::Reused(std::optional<SqliteStatement>& statement, const char* sql)
{
    if (statement)
        statement->Reset();
    else
        statement.emplace(*connection_, sql);
    return *statement;
}

void HiveAccess::Commit()
{
    if (transaction_)
        transaction_->Commit();
}

} // namespace lanterna::detail
