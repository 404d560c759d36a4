#include "support/registry_sqlite_thread.h"

#include <atomic>
#include <cerrno>
#include <utility>

#include <pthread.h>
#include <sys/stat.h>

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

// Counts the forks this process descends through, so a thread can tell it
// now runs in a child without asking the system for its process id on every
// routine (a system call each, dozens per run).
std::atomic<unsigned> forksSoFar{0};

void CountFork()
{
    forksSoFar.fetch_add(1, std::memory_order_relaxed);
}

unsigned ForkGeneration()
{
    static const bool counting = pthread_atfork(nullptr, nullptr, CountFork) == 0;
    (void)counting;
    return forksSoFar.load(std::memory_order_relaxed);
}

bool IsMissing(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

} // namespace

ThreadHive::ThreadHive()
    : generation_(ForkGeneration())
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
    return generation_ == ForkGeneration();
}

void ThreadHive::LeaveParent() noexcept
{
    if (batch.access)
        batch.access->Abandon();
    batch.access.reset();
    if (newHive_)
        newHive_->Forget();
    newHive_.reset();
    batch.failure.reset();
    batch.path.clear();
    batch.depth = 0;
    if (connection_)
        connection_->Abandon();
    Drop();
    generation_ = ForkGeneration();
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
        if (accessMode == Mode::Read)
            if (auto image = ImageOf(batch.path)) {
                batch.access.emplace(std::move(image));
                return *batch.access;
            }
        if (accessMode == Mode::Write && IsMissing(batch.path)) {
            MakeHiveFolder(batch.path);
            newHive_ = std::make_unique<NewHive>(batch.path);
            batch.access.emplace(newHive_->connection(), newHive_->temporaryPath(), accessMode);
        } else {
            batch.access.emplace(Connect(batch.path), batch.path, accessMode);
        }
        batch.access->HoldCommits();
    }
    return *batch.access;
}

std::shared_ptr<const HiveImage> ThreadHive::ImageOf(const std::string& path)
{
    // Nothing is stored yet, and reading makes no file: the first write
    // then makes the whole file at once (see NewHive).
    if (IsMissing(path)) {
        static const auto nothing = std::make_shared<const HiveImage>(
            HiveStamp{}, std::vector<HiveImage::Key>{}, std::vector<HiveImage::Value>{});
        return nothing;
    }
    const auto stamp = QuietHiveStamp(path);
    if (!stamp)
        return nullptr;
    if (image_ && imagePath_ == path && image_->stamp() == *stamp)
        return image_;
    if (auto kept = LoadHiveImage(path); kept && kept->stamp() == *stamp)
        return Remember(path, std::make_shared<const HiveImage>(std::move(*kept)));
    std::shared_ptr<const HiveImage> made;
    {
        HiveAccess access(Connect(path), path, HiveAccess::Mode::Read);
        made = access.TakeImage(path);
        access.Commit();
    }
    AccessEnded();
    if (made)
        SaveHiveImage(path, *made);
    return Remember(path, std::move(made));
}

std::shared_ptr<const HiveImage> ThreadHive::Remember(const std::string& path,
                                                      std::shared_ptr<const HiveImage> image)
{
    image_ = std::move(image);
    imagePath_ = path;
    return image_;
}

void ThreadHive::CommitBatch()
{
    if (batch.access) {
        batch.access->CommitHeld();
        batch.access.reset();
    }
    if (newHive_) {
        auto image = newHive_->PutInPlace();
        newHive_.reset();
        if (image) {
            SaveHiveImage(batch.path, *image);
            Remember(batch.path, std::move(image));
        }
    }
}

void ThreadHive::EndBatch() noexcept
{
    const bool used = batch.access.has_value() || !batch.path.empty();
    batch.access.reset();
    newHive_.reset();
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
