#include "support/registry_sqlite_newhive.h"

#include "support/registry_sqlite_hive.h"
#include "support/temporaryname_posix.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace lanterna::detail {

namespace {

std::string SystemReason()
{
    return std::strerror(errno);
}

// Creates a file no one else has, beside `hivePath`, and answers its name.
std::string CreateTemporaryBeside(const std::string& hivePath)
{
    std::string name = FirstFreeName(hivePath, [](const std::string& candidate) {
        const int fd = open(candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        close(fd);
        return true;
    });
    if (name.empty())
        throw SqliteFailure("its folder takes no new file (" + SystemReason() + ")");
    return name;
}

void WaitForDisk(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && fdatasync(fd) == 0;
    const std::string reason = SystemReason();
    if (fd >= 0)
        close(fd);
    if (!synced)
        throw SqliteFailure("the new file cannot be written (" + reason + ")");
}

} // namespace

NewHive::NewHive(const std::string& hivePath)
    : hive_(hivePath)
{
    {
        const TemporaryNaming naming;
        temporary_ = CreateTemporaryBeside(hivePath);
        removedOnSignal_.emplace(temporary_);
    }
    try {
        connection_ = std::make_unique<SqliteConnection>(temporary_, HiveBusyTimeoutMs());
        // Until it has its name no one else opens it, and a failure or a
        // kill throws it away whole: nothing to roll back on disk.
        connection_->Execute("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF");
    } catch (...) {
        connection_.reset();
        unlink(temporary_.c_str());
        throw;
    }
}

NewHive::~NewHive()
{
    if (done_)
        return;
    connection_.reset();
    unlink(temporary_.c_str());
}

std::shared_ptr<const HiveImage> NewHive::PutInPlace()
{
    WaitForDisk(temporary_);
    std::shared_ptr<const HiveImage> image;
    {
        // Read from here on: no one writes the file while it is named and
        // looked at.
        HiveAccess from(*connection_, temporary_, HiveAccess::Mode::Read);
        // link, unlike rename, never replaces a hive another program has made.
        if (link(temporary_.c_str(), hive_.c_str()) == 0) {
            // Before the image is stamped: dropping a name changes the file's
            // time of change.
            unlink(temporary_.c_str());
            image = from.TakeImage(hive_);
        } else {
            SqliteConnection target(hive_, HiveBusyTimeoutMs());
            ConfigureHiveConnection(target);
            HiveAccess to(target, hive_, HiveAccess::Mode::Write);
            CopyKeyContents(from, RootKeyId, to, RootKeyId);
            to.Commit();
        }
        from.Commit();
    }
    connection_.reset();
    done_ = true;
    unlink(temporary_.c_str());
    removedOnSignal_.reset();
    return image;
}

void NewHive::Forget() noexcept
{
    if (connection_)
        connection_->Abandon();
    // The file stays the parent's, even should this child be signalled.
    removedOnSignal_.reset();
    done_ = true;
}

} // namespace lanterna::detail
