#include "support/registry_sqlite_thread.h"

#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace lanterna::detail {

namespace {

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat info { };
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size,
                     info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

} // namespace

ThreadHive::ThreadHive()
    : owner_(getpid())
{
}

ThreadHive::~ThreadHive()
{
    EndBatch();
    Drop();
}

SqliteConnection& ThreadHive::Connect(const std::string& path)
{
    const auto stamp = StampOf(path);
    if (connection_ && (path != path_ || !stamp || stamp != stamp_))
        Drop();
    if (!connection_) {
        MakeHiveFolder(path);
        auto connection = std::make_unique<SqliteConnection>(path, HiveBusyTimeoutMs());
        ConfigureHiveConnection(*connection);
        connection_ = std::move(connection);
        path_ = path;
    }
    connection_->SetBusyTimeout(HiveBusyTimeoutMs());
    return *connection_;
}

void ThreadHive::AccessEnded() noexcept
{
    stamp_ = connection_ ? StampOf(path_) : std::nullopt;
}

void ThreadHive::Drop() noexcept
{
    connection_.reset();
    stamp_.reset();
}

bool ThreadHive::IsOfThisProcess() const
{
    return owner_ == getpid();
}

void ThreadHive::LeaveParent() noexcept
{
    if (batch.access)
        batch.access->Abandon();
    batch.access.reset();
    batch.failure.reset();
    batch.path.clear();
    batch.depth = 0;
    if (connection_)
        connection_->Abandon();
    Drop();
    owner_ = getpid();
}

HiveAccess& ThreadHive::BatchAccess(HiveAccess::Mode mode)
{
    using Mode = HiveAccess::Mode;
    if (batch.access && mode == Mode::Write && batch.access->mode() == Mode::Read) {
        // A read lock cannot wait its turn for the write lock (SQLite fails
        // at once when two readers both want to write), so the read ends and
        // a write begins; values read so far may have changed since, as they
        // could between two routines outside a batch.
        batch.access->CommitHeld();
        batch.access.reset();
    }
    if (!batch.access) {
        const Mode accessMode = mode == Mode::Write ? Mode::Write : batch.mode;
        batch.access.emplace(Connect(batch.path), batch.path, accessMode);
        batch.access->HoldCommits();
    }
    return *batch.access;
}

void ThreadHive::CommitBatch()
{
    if (batch.access) {
        batch.access->CommitHeld();
        batch.access.reset();
    }
}

void ThreadHive::EndBatch() noexcept
{
    const bool used = batch.access.has_value() || !batch.path.empty();
    batch.access.reset();
    if (batch.failure)
        Drop();
    else if (used)
        AccessEnded();
    batch.depth = 0;
    batch.path.clear();
    batch.failure.reset();
}

ThreadHive& CurrentThreadHive()
{
    // Only this thread ever uses it: SQLite connections are not shared.
    thread_local ThreadHive hive;
    if (!hive.IsOfThisProcess())
        hive.LeaveParent();
    return hive;
}

} // namespace lanterna::detail
