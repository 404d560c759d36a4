#include "support/memoryhint.h"

#include <cstdint>

#include <sys/mman.h>

namespace lanterna {

namespace {

constexpr std::uintptr_t PageSize = 4096;
constexpr std::uintptr_t HugePageSize = std::uintptr_t(2) << 20;

std::uintptr_t RoundUp(std::uintptr_t address, std::uintptr_t unit)
{
    return (address + unit - 1) & ~(unit - 1);
}

std::uintptr_t RoundDown(std::uintptr_t address, std::uintptr_t unit)
{
    return address & ~(unit - 1);
}

} // namespace

void PopulateForWriting([[maybe_unused]] char* bytes, [[maybe_unused]] std::size_t size)
{
    const auto start = reinterpret_cast<std::uintptr_t>(bytes);
#ifdef MADV_HUGEPAGE
    // A large page saves hundreds of faults per megabyte. In a virtual
    // machine each of them also costs a fault of the host on the first
    // write, which made reading a large source into fresh memory cost more
    // than highlighting it.
    const std::uintptr_t firstHuge = RoundUp(start, HugePageSize);
    const std::uintptr_t lastHuge = RoundDown(start + size, HugePageSize);
    if (lastHuge > firstHuge)
        ::madvise(reinterpret_cast<void*>(firstHuge), lastHuge - firstHuge, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    const std::uintptr_t first = RoundUp(start, PageSize);
    const std::uintptr_t last = RoundDown(start + size, PageSize);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#endif
}

} // namespace lanterna
