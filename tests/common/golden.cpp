/*
 * Compares pages with stored references and adapts a stored page to another source path. A
 * mismatch or a missing reference fails the test in either mode, also when the new page is written
 * out. GoldenPageFor changes only the title, so its result can serve as the expected page.
 */
#include "common/golden.h"

#include "common/tempdir.h"
#include "convert/escape.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lanterna::test {

namespace fs = std::filesystem;

namespace {

std::string ReadIfPresent(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec) ? ReadFileBytes(path) : std::string();
}

} // namespace

void ExpectMatchesGolden(const std::string& page, const fs::path& reference)
{
    const bool present = fs::exists(reference);
    const std::string expected = ReadIfPresent(reference);
    // A missing reference reads as empty text, so without the first check an empty page would
    // pass.
    if (present && page == expected)
        return;
    fs::path fresh = reference;
    // Appends to the whole name: a.htm becomes a.htm.new.
    fresh += ".new";
    if (std::getenv("LANTERNA_REGENERATE_GOLDEN")) {
        WriteFileBytes(fresh, page);
        ADD_FAILURE() << "wrote " << fresh.string()
                      << "; review it with scripts/regenerate-golden.sh";
        return;
    }
    EXPECT_TRUE(present) << "no reference " << reference.string();
    EXPECT_EQ(page, expected) << "page differs from " << reference.string();
}

std::string GoldenPageFor(const char* name, const std::string& sourcePath)
{
    std::string page = ReadFileBytes(DataFile(name));
    const std::string title = std::string("<TITLE>") + GoldenSourcePath + "</TITLE>";
    const auto at = page.find(title);
    EXPECT_NE(at, std::string::npos) << name << " has no title for " << GoldenSourcePath;
    // EXPECT_NE only records the failure and goes on, and replace() would throw at npos.
    if (at == std::string::npos)
        return page;
    return page.replace(at, title.size(), "<TITLE>" + EscapeHtml(sourcePath) + "</TITLE>");
}

fs::path GoldenCorpusDir()
{
    return fs::path(LANTERNA_TEST_GOLDEN_DIR);
}

} // namespace lanterna::test
