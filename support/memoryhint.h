#pragma once
// Hints to the system about memory the program is about to use.

#include <cstddef>
#include <memory>
#include <new>

namespace lanterna {

// Has the kernel provide the memory of a large fresh buffer in one call,
// rather than one fault per page as a read fills it: in a virtual machine
// the faults cost as much as reading the file. Only a hint; nothing happens
// where the system has no such call.
void PopulateForWriting(char* bytes, std::size_t size);

// Memory for a large buffer that a file is read into, aligned so that the
// kernel can back it with huge pages, and asked to. On the virtual machine
// it was measured on, the program's first touch of each 4 KB page cost
// microseconds even after the kernel had populated and filled it: an 8.7 MB
// source took as long to read and scan once as to highlight, and ten times
// less with huge pages. Uninitialised, and populated as PopulateForWriting
// does.
struct LargeBufferDelete {
    // What the buffer was allocated with.
    std::size_t alignment = alignof(std::max_align_t);

    void operator()(char* bytes) const { ::operator delete[](bytes, std::align_val_t(alignment)); }
};
using LargeBuffer = std::unique_ptr<char[], LargeBufferDelete>;
LargeBuffer AllocateLargeBuffer(std::size_t size);

} // namespace lanterna
