#pragma once
#include "convert/pagetext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lanterna {

// Writes `page` (lines already ending in CR LF) as the file `path`,
// replacing any file of that name without asking. The bytes go to a
// temporary file beside it first, which then takes the old file's place in
// one step: a failure or a kill never leaves a half-written page where a good
// one was. The new file keeps the old one's permission bits.
// Throws std::runtime_error("Cannot create file PATH") when the file cannot be
// created or put in place, and "Cannot write file PATH: reason" when writing
// fails; the temporary file is gone in both cases.
void WritePageFile(const std::string& path, const PageText& page);

// The permission bits of the regular file at `path`, or nothing when there is
// none. On Windows, where pages take no bits of their own, any value means a
// file is there.
std::optional<std::uint32_t> RegularFileMode(const std::string& path);

// WritePageFile for a caller that has just asked RegularFileMode(path): a run
// looks at each page's place once, not once to check it and once to write.
void WritePageFile(const std::string& path, const PageText& page, std::optional<std::uint32_t> oldMode);

// Joins lines with CR LF after every one, the last one too.
std::string JoinPageLines(const std::vector<std::string>& lines);

} // namespace lanterna
