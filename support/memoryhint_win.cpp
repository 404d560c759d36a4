#include "support/memoryhint.h"

namespace lanterna {

// Windows commits and zero-fills on first touch alike; there is nothing to
// gain by asking earlier.
void PopulateForWriting(char*, std::size_t) { }

} // namespace lanterna
