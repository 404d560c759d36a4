#include "support/registry_sqlite_batch.h"

namespace lanterna::detail {

HiveBatch& HiveBatch::OfThisThread()
{
    thread_local HiveBatch batch;
    return batch;
}

bool HiveBatch::Enter(Mode mode)
{
    const bool outermost = depth_++ == 0;
    if (outermost)
        mode_ = mode;
    return outermost;
}

void HiveBatch::Leave(bool outermost) noexcept
{
    if (!outermost) {
        --depth_;
        return;
    }
    access_.reset();
    depth_ = 0;
    path_.clear();
    failure_.reset();
}

HiveAccess& HiveBatch::Access(Mode mode)
{
    if (failure_)
        throw SqliteFailure(*failure_);
    if (path_.empty())
        path_ = HiveFilePath();
    if (access_ && mode == Mode::Write && access_->mode() == Mode::Read) {
        // A read lock cannot wait its turn for the write lock (SQLite fails
        // at once when two readers both want to write), so the read ends and
        // a write begins; values read so far may have changed since, as they
        // could between two routines outside a batch.
        access_->Commit();
        access_.reset();
    }
    if (!access_)
        access_.emplace(path_, mode == Mode::Write ? Mode::Write : mode_);
    return *access_;
}

void HiveBatch::Commit()
{
    try {
        if (failure_)
            throw SqliteFailure(*failure_);
        if (access_)
            access_->Commit();
        access_.reset();
    } catch (const SqliteFailure& failure) {
        Fail(failure.what());
    }
}

void HiveBatch::Fail(const std::string& reason)
{
    failure_ = reason;
    access_.reset();
    ThrowHiveUnusable(path_, reason);
}

} // namespace lanterna::detail
