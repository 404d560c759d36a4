#pragma once
// Looking at the hive file from outside SQLite, for the image (see
// registry_sqlite_image.h): SQLite's own file layer would cost a short run
// its whole start-up for one glance.
//
// POSIX drops every lock a process holds on a file when the process closes
// any descriptor of that file, so a descriptor opened to look at the hive
// would cost this process's SQLite connections their locks the moment it
// was closed. The descriptors are therefore kept open: one per hive file,
// the few most recent of them.

#include <string>

namespace lanterna::detail {

// A descriptor open for reading on the file at `hivePath` as it stands (the
// same device and inode); -1 when there is none.
int HiveProbe(const std::string& hivePath);

// Whether a connection, of this process or another, holds the write lock of
// the hive `fd` is open on (or it cannot be told).
bool WriterAtWork(int fd);

} // namespace lanterna::detail
