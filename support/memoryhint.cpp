#include "support/memoryhint.h"

namespace lanterna {

WritableBuffer AllocateForWriting(std::size_t size)
{
    // Only whole large pages can be large pages: a buffer of a large page
    // or more starts on a boundary and fills its last one. A smaller buffer
    // keeps to small pages, and to its own size.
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
