/*
 * Collects the start of a file by calling ReadableFile repeatedly until the limit or the end.
 */
#include "support/readfile.h"

#include <algorithm>

namespace lanterna {

FileHead ReadRegularFileHead(const std::string& path, std::size_t limit)
{
    ReadableFile file(path);
    FileHead head;
    head.size = file.size();
    head.bytes.resize(std::min<std::size_t>(limit, static_cast<std::size_t>(file.size())));
    std::size_t got = 0;
    while (got < head.bytes.size()) {
        const std::size_t n = file.read(head.bytes.data() + got, head.bytes.size() - got);
        if (n == 0)
            break;
        got += n;
    }
    // Drops the unfilled tail when the file has shrunk since it was opened.
    head.bytes.resize(got);
    return head;
}

} // namespace lanterna
