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

namespace {

// The size of a huge page on the processors the program runs on.
constexpr std::size_t HugePage = std::size_t(2) << 20;

// Only the whole huge pages inside the buffer can be backed by them.
void AdviseHugePages([[maybe_unused]] char* bytes, [[maybe_unused]] std::size_t size)
{
#ifdef MADV_HUGEPAGE
    const auto first = (reinterpret_cast<std::uintptr_t>(bytes) + HugePage - 1) & ~(HugePage - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(bytes) + size) & ~(HugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

} // namespace

LargeBuffer AllocateLargeBuffer(std::size_t size)
{
    // A smaller buffer holds no whole huge page, and is not worth aligning.
    const LargeBufferDelete release{size >= HugePage ? HugePage : alignof(std::max_align_t)};
    LargeBuffer buffer(
        static_cast<char*>(::operator new[](size, std::align_val_t(release.alignment))), release);
    AdviseHugePages(buffer.get(), size);
    PopulateForWriting(buffer.get(), size);
    return buffer;
}

} // namespace lanterna
