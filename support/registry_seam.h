#pragma once
// A seam for tests that need a write to the hive to fail at a chosen point,
// the same way on every backend. The program never sets it.

#include <functional>
#include <string>

namespace lanterna::detail {

// Called before every write the registry routines make: each value written
// (with its key path and name), each key removed and each key copied (with
// the key path and an empty name). Whatever it throws ends that routine
// before it has changed anything.
using WriteProbe = std::function<void(const std::string& keyPath, const std::string& name)>;

// Installs `probe` (an empty one removes it) and returns the one it replaces.
WriteProbe SetWriteProbe(WriteProbe probe);

} // namespace lanterna::detail
