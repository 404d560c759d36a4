#pragma once
// The registry's tree of keys and typed values, kept in an SQLite file.
//
// Two tables: hive_keys(id, parent, name) holds every key below the root
// (the root itself is id 0 and has no row), hive_values(key, name, type,
// data) every value, keyed by its key's id. Names compare with ASCII case
// folding, as the registry does, and keep the case they were created with.
//
// A HiveAccess is one access to the file: a connection of its own and one
// transaction on it, so every routine sees what other processes have
// committed and commits all it does or nothing.

#include "support/registry_raw.h"
#include "support/registry_sqlite_db.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lanterna::detail {

using KeyId = std::int64_t;

inline constexpr KeyId RootKeyId = 0;

struct SubKey {
    KeyId id;
    std::string name;
};

class HiveAccess {
public:
    using Mode = SqliteTransaction::Mode;

    // Opens the hive file at `path` and begins the transaction. A Write
    // access makes the file (and its folder) when missing and lays out the
    // tables of a new file; a Read access of a missing file sees an empty
    // root and makes nothing. Raises SqliteFailure when the file cannot be
    // opened, locked within the wait or written, or is damaged; nothing is
    // written then.
    HiveAccess(const std::string& path, Mode mode);

    std::optional<KeyId> FindKey(const std::vector<std::string>& path);
    // Finds the key, creating it and every missing key above it.
    KeyId CreateKey(const std::vector<std::string>& path);
    KeyId CreateSubKey(KeyId parent, const std::string& name);
    std::vector<SubKey> SubKeys(KeyId key);
    // Deletes the key, everything below it and all their values.
    void RemoveTree(KeyId key);

    std::optional<RawValue> GetValue(KeyId key, const std::string& name);
    std::vector<std::pair<std::string, RawValue>> Values(KeyId key);
    void PutValue(KeyId key, const std::string& name, const RawValue& value);

    Mode mode() const { return mode_; }
    // Ends the transaction keeping what it did. Raises SqliteFailure.
    void Commit();

private:
    std::optional<KeyId> FindSubKey(KeyId parent, const std::string& name);
    // `statement`, prepared for `sql` at its first use in this access and
    // made ready to run again at every later one.
    SqliteStatement& Reused(std::optional<SqliteStatement>& statement, const char* sql);

    const Mode mode_;
    // Empty for a Read access of a missing file.
    std::optional<SqliteConnection> connection_;
    std::optional<SqliteTransaction> transaction_;
    // A style read in one access looks up a key once for every level of
    // every value's path: preparing the lookup each time cost a coloured
    // run of lanterna-convert most of its time (5 M of 7 M instructions).
    std::optional<SqliteStatement> findSubKey_;
    std::optional<SqliteStatement> getValue_;
    // A file no one has written to yet holds no tables; a read access then
    // sees a root with nothing below it.
    bool hasTables_ = false;
};

// Copies every value and sub-key of `from` below `to`, keeping what `to`
// holds besides.
void CopyKeyContents(HiveAccess& hive, KeyId from, KeyId to);

// Where the hive lives: $LANTERNA_REGISTRY when set and not empty, else
// lanterna/registry.sqlite in $XDG_CONFIG_HOME (only when absolute) or in
// ~/.config. Raises SqliteFailure when there is no home folder to use.
std::string HiveFilePath();

// How long an access waits for a lock another connection holds before it
// gives up: $LANTERNA_REGISTRY_WAIT_MS when it is a number (tests shorten
// it), else 2 s, so a window never looks dead for longer.
int HiveBusyTimeoutMs();

// ESettingsStoreUnusable for the hive at `path` (or, when not even that
// could be worked out, the usual place).
[[noreturn]] void ThrowHiveUnusable(const std::string& path, const std::string& reason);

} // namespace lanterna::detail
