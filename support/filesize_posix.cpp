#include "support/filesize.h"

#include <sys/stat.h>

namespace lanterna {

// A 32-bit off_t would wrap sizes of 2 GB and more into wrong answers.
static_assert(sizeof(off_t) >= sizeof(std::int64_t), "build with _FILE_OFFSET_BITS=64");

std::int64_t SizeOfFile(const std::string& name)
{
    struct stat info { };
    if (stat(name.c_str(), &info) != 0)
        return -1;
    // A folder matches its name as an entry of no size.
    if (S_ISDIR(info.st_mode))
        return 0;
    return static_cast<std::int64_t>(info.st_size);
}

} // namespace lanterna
