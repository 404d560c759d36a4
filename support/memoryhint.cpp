#include "support/memoryhint.h"

namespace lanterna {

namespace {

// The large page of x86-64 and of most ARM64 systems; elsewhere the hint
// only finds a few aligned pages more or less.
constexpr std::size_t LargePageSize = std::size_t(2) << 20;

} // namespace

WritableBuffer AllocateForWriting(std::size_t size)
{
    // Populating a buffer a small page at a time was measured at several
    // milliseconds per 8 MB in a virtual machine; in large pages, at a
    // tenth of that. A smaller buffer gains nothing from them.
    const bool large = size >= LargePageSize;
    const std::size_t allocated = large ? (size + LargePageSize - 1) / LargePageSize * LargePageSize
                                        : size;
    const std::align_val_t alignment{large ? LargePageSize : __STDCPP_DEFAULT_NEW_ALIGNMENT__};
    WritableBuffer buffer(static_cast<char*>(::operator new[](allocated, alignment)),
                          FreeWritable{alignment});
    PopulateForWriting(buffer.get(), allocated);
    return buffer;
}

} // namespace lanterna
