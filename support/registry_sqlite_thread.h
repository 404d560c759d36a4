#pragma once
// The calling thread's connection to the hive, kept between routines, and
// the batch it is in.
//
// Opening the file and setting the connection up cost more than the one read
// or write a routine makes, so a thread keeps its connection open. SQLite
// makes a kept connection see whatever other connections have committed;
// what it cannot notice is the file changed behind its back (removed,
// replaced, cut short). So the file's identity, size and time of change are
// compared before each access, and any change since this connection's own
// last access opens the file afresh, as every access did before connections
// were kept. A connection that failed is dropped; the next access opens a
// new one.

#include "support/registry_sqlite_hive.h"
#include "support/registry_sqlite_newhive.h"

#include <memory>
#include <optional>
#include <string>

#include <sys/types.h>

namespace lanterna::detail {

// What stat says of the hive file; nothing when it is missing.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The routines of one RegistryBatch share `access`, begun on the first of
// them. After a failure every later routine of the batch fails the same way.
struct HiveBatch {
    int depth = 0;
    HiveAccess::Mode mode = HiveAccess::Mode::Read;
    std::string path;
    std::optional<std::string> failure;
    std::optional<HiveAccess> access;
};

class ThreadHive {
public:
    ThreadHive();
    ~ThreadHive();
    ThreadHive(const ThreadHive&) = delete;
    ThreadHive& operator=(const ThreadHive&) = delete;

    // The connection to the hive at `path`, opened (its folder made first)
    // when there is none, when it was opened on another path, or when the
    // file changed since its last access. Waits $LANTERNA_REGISTRY_WAIT_MS as read now. Raises
    // SqliteFailure.
    SqliteConnection& Connect(const std::string& path);
    // Notes the file as the access that has just ended left it.
    void AccessEnded() noexcept;
    void Drop() noexcept;
    // In a forked child: lets go of the parent's connection and batch
    // without touching them, as if this thread had never used the hive.
    void LeaveParent() noexcept;
    bool IsOfThisProcess() const;

    // The batch's access, begun on the batch's path when there is none yet;
    // a Read one is committed and followed by a Write one when `mode` needs
    // it. Raises SqliteFailure.
    HiveAccess& BatchAccess(HiveAccess::Mode mode);
    // Ends the batch's access, keeping what it did. Raises SqliteFailure.
    void CommitBatch();
    // Ends the batch; an access not committed is undone.
    void EndBatch() noexcept;

    HiveBatch batch;

private:
    // An image of the hive at `path` as it stands: the one last used, the
    // one kept beside it, or one made now (and kept) in a read access of
    // its own. Nothing while a writer is at work, or for a new file.
    // Raises SqliteFailure.
    std::shared_ptr<const HiveImage> ImageOf(const std::string& path);
    std::shared_ptr<const HiveImage> Remember(const std::string& path,
                                              std::shared_ptr<const HiveImage> image);

    std::string path_;
    // The fork generation it was made in (or taken over by a child).
    unsigned generation_;
    std::optional<FileStamp> stamp_;
    std::unique_ptr<SqliteConnection> connection_;
    std::shared_ptr<const HiveImage> image_;
    std::string imagePath_;
    // The file a batch that began on a missing hive writes, until it commits.
    std::unique_ptr<NewHive> newHive_;
};

ThreadHive& CurrentThreadHive();

} // namespace lanterna::detail
