#pragma once
#include <cstdint>
#include <string>

namespace lanterna {

// Size in bytes of the file `name` names (relative names count from the
// current folder); 0 for a folder; -1 when nothing of that name exists.
// 64-bit, so files of 2 GB and more report their true size. A link reports
// what it points to, a dangling one -1.
std::int64_t SizeOfFile(const std::string& name);

} // namespace lanterna
