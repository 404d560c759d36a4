#pragma once
// The registry's tree of keys and typed values, kept in an SQLite file.
//
// Two tables: hive_keys(id, parent, name) holds every key below the root
// (the root itself is id 0 and has no row), hive_values(key, name, type,
// data) every value, keyed by its key's id. Names compare with ASCII case
// folding, as the registry does, and keep the case they were created with.
//
// A HiveAccess is one access to the file: one transaction on a connection
// (see registry_sqlite_thread.h), so every public routine sees what other
// processes have committed and commits all it does or nothing.

#include "support/registry_raw.h"
#include "support/registry_sqlite_db.h"
#include "support/registry_sqlite_image.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lanterna::detail {

inline constexpr KeyId RootKeyId = 0;

class HiveAccess {
public:
    using Mode = SqliteTransaction::Mode;

    // Begins the transaction on `connection`, open on the hive file at
    // `path`; a Write access also lays out the tables of a new file. Raises
    // SqliteFailure when the file cannot be locked within the connection's
    // wait, or is damaged; nothing is written then.
    HiveAccess(SqliteConnection& connection, const std::string& path, Mode mode);
    // A Read access answered by an image of the hive, holding no lock.
    explicit HiveAccess(std::shared_ptr<const HiveImage> image);

    // An image of the whole hive as this access sees it, stamped with the
    // file it was read from; nothing for a file without tables or one that
    // changed under the access.
    std::shared_ptr<const HiveImage> TakeImage(const std::string& path);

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
    // Ends the transaction keeping what it did; held back (a no-op) once
    // HoldCommits was called, until CommitHeld.
    void Commit();
    // For a batch: the routines sharing this access leave the commit to it.
    void HoldCommits() { commitsHeld_ = true; }
    void CommitHeld();
    // See SqliteTransaction::Abandon.
    void Abandon()
    {
        if (transaction_)
            transaction_->Abandon();
    }

private:
    std::optional<KeyId> FindSubKey(KeyId parent, const std::string& name);
    void RememberSubKey(KeyId parent, const std::string& name, KeyId key);

    SqliteConnection* connection_ = nullptr;
    const Mode mode_;
    bool commitsHeld_ = false;
    std::optional<SqliteTransaction> transaction_;
    std::shared_ptr<const HiveImage> image_;
    // A file no one has written to yet holds no tables; a read access then
    // sees a root with nothing below it.
    bool hasTables_;
    // Keys found or made in this transaction, by parent and name folded to
    // lower case: no one else can change the tree while it lasts, and a
    // batch reading a style's values would otherwise look up the same path
    // once per value.
    std::map<std::pair<KeyId, std::string>, KeyId> knownKeys_;
};

// Copies every value and sub-key of `from` below `to`, keeping what `to`
// holds besides. `source` and `target` may be the same access.
void CopyKeyContents(HiveAccess& source, KeyId from, HiveAccess& target, KeyId to);

// Where the hive lives: $LANTERNA_REGISTRY when set and not empty, else
// lanterna/registry.sqlite in $XDG_CONFIG_HOME (only when absolute) or in
// ~/.config. Raises SqliteFailure when there is no home folder to use.
std::string HiveFilePath();

// Sets up a connection just opened on the hive.
void ConfigureHiveConnection(SqliteConnection& connection);

// Creates the folder `path` lies in when missing; raises SqliteFailure when
// it cannot.
void MakeHiveFolder(const std::string& path);

// How long an access waits for a lock another connection holds before it
// gives up: $LANTERNA_REGISTRY_WAIT_MS when it is a number (tests shorten
// it), else 2 s, so a window never looks dead for longer.
int HiveBusyTimeoutMs();

} // namespace lanterna::detail
