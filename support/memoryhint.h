#pragma once
// Hints to the system about memory the program is about to use.

#include <cstddef>
#include <memory>
#include <new>

namespace lanterna {

// The large page of x86-64 and of most ARM64 systems; elsewhere the hints
// find a few aligned small pages more or less.
inline constexpr std::size_t LargePageSize = std::size_t(2) << 20;

// Has the kernel provide the memory of a large fresh buffer in one call,
// rather than one fault per page as a read fills it: in a virtual machine
// the faults cost as much as reading the file. Where the system hands out
// large pages only when asked, the parts of the buffer that can take whole
// ones get them. Only a hint; nothing happens where the system has no such
// call.
void PopulateForWriting(char* bytes, std::size_t size);

// Frees what AllocateForWriting gave.
struct FreeWritable {
    std::align_val_t alignment;
    void operator()(char* bytes) const { ::operator delete[](bytes, alignment); }
};
using WritableBuffer = std::unique_ptr<char[], FreeWritable>;

// At least `size` bytes of fresh memory, left uninitialised, for a buffer
// that is about to be written whole. One of a large page or more starts on a
// large page's boundary and takes whole large pages, and all of it is
// populated (PopulateForWriting).
WritableBuffer AllocateForWriting(std::size_t size);

} // namespace lanterna
