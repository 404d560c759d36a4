#include "support/memoryhint.h"

namespace lanterna {

// Windows commits and zero-fills on first touch alike; there is nothing to
// gain by asking earlier.
void PopulateForWriting(char*, std::size_t) { }

// No huge pages without a privilege that users rarely hold.
LargeBuffer AllocateLargeBuffer(std::size_t size)
{
    const LargeBufferDelete release;
    return LargeBuffer(
        static_cast<char*>(::operator new[](size, std::align_val_t(release.alignment))), release);
}

} // namespace lanterna
