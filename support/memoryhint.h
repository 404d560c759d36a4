#pragma once
// Hints to the system about memory the program is about to use.

#include <cstddef>

namespace lanterna {

// Has the kernel provide the memory of a large fresh buffer in one call,
// rather than one fault per page as a read fills it: in a virtual machine
// the faults cost as much as reading the file. Only a hint; nothing happens
// where the system has no such call.
void PopulateForWriting(char* bytes, std::size_t size);

} // namespace lanterna
