// Buffers for writing: a large one must start on a large page's boundary
// and end on one, or the system can give it no large page at all and a
// large source is read into small pages again, several times slower.
#include "support/memoryhint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace lanterna {
namespace {

TEST(AllocateForWriting, LargeBufferStartsOnALargePagesBoundaryAndIsWritableToTheLastOne)
{
    const struct {
        const char* what;
        std::size_t size;
        std::size_t writable;
    } cases[] = {
        {"a large page", LargePageSize, LargePageSize},
        {"a byte over", LargePageSize + 1, 2 * LargePageSize},
        {"an 8.7 MB source", 8'729'347, 5 * LargePageSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WritableBuffer buffer = AllocateForWriting(c.size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.get()) % LargePageSize, 0u);
        std::memset(buffer.get(), 'x', c.writable);
        EXPECT_EQ(buffer[c.writable - 1], 'x');
    }
}

TEST(AllocateForWriting, SmallBufferIsWritableWhole)
{
    for (const std::size_t size : {std::size_t(1), std::size_t(4096), LargePageSize - 1}) {
        SCOPED_TRACE(size);
        const WritableBuffer buffer = AllocateForWriting(size);
        std::memset(buffer.get(), 'x', size);
        EXPECT_EQ(buffer[size - 1], 'x');
    }
}

} // namespace
} // namespace lanterna
