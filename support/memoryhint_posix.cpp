#include "support/memoryhint.h"

#include <cstdint>

#include <sys/mman.h>

namespace lanterna {

void PopulateForWriting([[maybe_unused]] char* bytes, [[maybe_unused]] std::size_t size)
{
#ifdef MADV_POPULATE_WRITE
    constexpr std::size_t PageSize = 4096;
    const auto first = (reinterpret_cast<std::uintptr_t>(bytes) + PageSize - 1) & ~(PageSize - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(bytes) + size) & ~(PageSize - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
}

} // namespace lanterna
