#include "support/lefttemporaries.h"

namespace lanterna {

void LeftTemporaries::clearOnce(std::string_view folder)
{
    {
        const std::lock_guard lock(mutex_);
        if (!cleared_.emplace(folder).second)
            return;
    }
    // Outside the lock: another thread's page in the same folder need not
    // wait, as nothing here touches this process's own files.
    RemoveLeftTemporaries(std::string(folder));
}

} // namespace lanterna
