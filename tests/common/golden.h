#pragma once
// Reference pages: comparing a page with its reference, and the references of
// tests/data as they read for another source path.
//
// With LANTERNA_REGENERATE_GOLDEN set, a page that differs from its reference
// is written beside it as REFERENCE.new and the check still fails: nothing is
// rewritten unseen. scripts/regenerate-golden.sh shows the differences and,
// with --accept, puts the new pages in place.

#include <filesystem>
#include <string>

namespace lanterna::test {

// The source path the references of tests/data were made with.
inline constexpr const char* GoldenSourcePath = "/src/unit1.pas";
// The generator stamp every reference carries.
inline constexpr const char* GoldenStamp = "01/02/2026 - 03:04:05";

// Fails the current test when `page` is not byte for byte the reference.
void ExpectMatchesGolden(const std::string& page, const std::filesystem::path& reference);

// Reference page `name` of tests/data with its title made for `sourcePath`.
std::string GoldenPageFor(const char* name, const std::string& sourcePath);

// The folder of the golden corpus: input/*.pas and reference/*.htm.
std::filesystem::path GoldenCorpusDir();

} // namespace lanterna::test
