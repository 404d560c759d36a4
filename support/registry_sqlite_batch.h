#pragma once
// The RegistryBatch a thread is in: one HiveAccess shared by the routines
// called while it lives. Only this class changes that state; RegistryBatch
// and the routines go through it.

#include "support/registry_sqlite_hive.h"

#include <optional>
#include <string>
#include <utility>

namespace lanterna::detail {

class HiveBatch {
public:
    using Mode = HiveAccess::Mode;

    // The calling thread's batch: SQLite connections are not shared.
    static HiveBatch& OfThisThread();

    // Joins the batch, beginning it when there is none; true for the
    // outermost one, which alone commits and ends it.
    bool Enter(Mode mode);
    // Leaves it; the outermost leaving ends the batch, undoing what was not
    // committed.
    void Leave(bool outermost) noexcept;
    bool Active() const { return depth_ > 0; }

    // Runs `work` on the batch's access, begun at the first routine. Any
    // failure of the hive fails this routine and every later one of the
    // batch with ESettingsStoreUnusable.
    template <class Work>
    auto Run(Mode mode, Work&& work)
    {
        try {
            return std::forward<Work>(work)(Access(mode));
        } catch (const SqliteFailure& failure) {
            Fail(failure.what());
        }
    }

    // Keeps what the batch did. Raises ESettingsStoreUnusable.
    void Commit();

private:
    // The batch's access, begun when there is none; a Read one is committed
    // and followed by a Write one when `mode` needs it. Raises SqliteFailure.
    HiveAccess& Access(Mode mode);
    [[noreturn]] void Fail(const std::string& reason);

    int depth_ = 0;
    Mode mode_ = Mode::Read;
    std::string path_;
    std::optional<std::string> failure_;
    std::optional<HiveAccess> access_;
};

} // namespace lanterna::detail
