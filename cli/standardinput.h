#pragma once
// The source of the FILE "-": standard input read whole into one buffer, in
// reads straight into it.

#include "support/growingbuffer.h"

#include <cstddef>
#include <istream>
#include <optional>
#include <string_view>

namespace lanterna::cli {

class StandardInputReader {
public:
    // Everything `in` holds, valid until the next read; nothing reads as an
    // empty text. `expectedSize`, what is left of standard input when it is
    // a regular file, has the buffer taken once at that size; without it the
    // buffer starts at a block and doubles. Throws std::runtime_error
    // "Cannot read standard input", with the stream's reason when it gives
    // one, when a read fails.
    std::string_view read(std::istream* in, std::optional<std::size_t> expectedSize);

private:
    std::string_view readAll(std::istream& in, std::size_t expectedSize);

    GrowingBuffer buffer_;
};

} // namespace lanterna::cli
