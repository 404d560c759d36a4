// Paths of one file that differ only in letter case, where the file system
// takes them for one.
#include "support/filenamecase.h"

#include <gtest/gtest.h>

#include <string>

namespace lanterna {
namespace {

struct CaseKeyCase {
    std::string path;
    std::string key;
};

TEST(FileNameCaseKey, FoldsLettersOnlyWhereTheFileSystemIgnoresTheirCase)
{
    const CaseKeyCase cases[] = {
#ifdef _WIN32
        {"C:\\Src\\Unit1.PAS", "c:\\src\\unit1.pas"},
        {"c:\\src\\unit1.pas", "c:\\src\\unit1.pas"},
        // Letters beyond a to z, in Latin-1 or UTF-8, keep their case.
        {"CAF\xC9\\\xC3\x89T\xC3\x89.PAS", "caf\xC9\\\xC3\x89t\xC3\x89.pas"},
        {"[Z]_@`{.Htm", "[z]_@`{.htm"},
#else
        {"/src/Unit1.PAS", "/src/Unit1.PAS"},
        {"/src/unit1.pas", "/src/unit1.pas"},
        {"CAF\xC9/\xC3\x89T\xC3\x89.PAS", "CAF\xC9/\xC3\x89T\xC3\x89.PAS"},
        {"[Z]_@`{.Htm", "[Z]_@`{.Htm"},
#endif
        {"", ""},
    };
    for (const auto& [path, key] : cases)
        EXPECT_EQ(FileNameCaseKey(path), key) << path;
}

} // namespace
} // namespace lanterna
