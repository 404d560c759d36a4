#pragma once
// lanterna-convert as a user runs it: a process of its own, its own hive in
// a temporary folder, its exit status and what it prints. POSIX only.
#include "cli/options.h"
#include "cli/process.h"
#include "common/golden.h"
#include "common/tempdir.h"
#include "styles/store.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lanterna::test {

namespace fs = std::filesystem;

inline constexpr const char* ConvertProgram = LANTERNA_CONVERT_EXE;

// The most memory a run started by a test may take (ProcessSetup's
// memoryLimit): far above what any run of the suites needs, so only a fault
// reaches it.
inline constexpr std::size_t RunMemoryLimit = std::size_t(2) << 30;

// The lines of a page that change from run to run: title (where the source
// was) and generator line (when it was converted).
inline constexpr std::size_t TitleLine = 2;
inline constexpr std::size_t GeneratorLine = 3;

inline std::vector<std::string> PageLines(const std::string& page)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = page.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(page.substr(start, end - start));
    EXPECT_EQ(start, page.size()) << "every line must end with CR LF";
    return lines;
}

// Each test runs the program on a hive of its own, and looks at that same
// hive from here.
class ConvertProgramTest : public testing::Test {
protected:
    ProcessResult Run(const std::vector<std::string>& args) const
    {
        return RunIn(dir_.path(), args);
    }

    ProcessResult RunIn(const fs::path& folder, const std::vector<std::string>& args) const
    {
        return RunProcess(ConvertProgram, args, {"LANTERNA_REGISTRY=" + hive_}, folder.string());
    }

    // As user "nobody" when the suite runs as root, so permissions apply.
    ProcessResult RunUnprivileged(const std::vector<std::string>& args) const
    {
        return RunProcess(ProcessSetup{
            ConvertProgram, args, {"LANTERNA_REGISTRY=" + hive_}, dir_.path().string(), true});
    }

    std::string Source(const std::string& name, std::string_view text) const
    {
        WriteFileBytes(dir_.file(name), text);
        return dir_.file(name);
    }

    std::string Unit1() const { return Source("unit1.pas", ReadFileBytes(DataFile("unit1.pas"))); }

    // The page must be the golden one but for its source path and its stamp.
    static void ExpectGoldenPage(const std::string& page, const char* golden,
                                 const std::string& source)
    {
        auto lines = PageLines(page);
        auto expected = PageLines(GoldenPageFor(golden, source));
        ASSERT_EQ(lines.size(), expected.size());
        EXPECT_TRUE(lines[GeneratorLine].starts_with(
            R"(<META NAME="GENERATOR" CONTENT="Lanterna by Vestrand - )"));
        lines[GeneratorLine] = expected[GeneratorLine] = "";
        EXPECT_EQ(lines, expected);
    }

    // The reason on a line of its own, then where to read the whole usage.
    static std::string Usage(const std::string& message)
    {
        return "lanterna-convert: " + message + "\nTry 'lanterna-convert --help'.\n";
    }

    // A second style, the built-in one under another font, so that a page
    // tells which of the two it was coloured with.
    static void StoreTwoStyles()
    {
        RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
        defaultstyle(0);
        RegCopyKey(HKCU, StyleKey(0), StyleKey(1));
        RegPutString(HKCU, StyleKey(1), "Name", "Mine");
        RegPutString(HKCU, StyleKey(1), "Font Name", "Courier");
    }

    static std::string FaceOf(const std::string& page)
    {
        const auto lines = PageLines(page);
        return lines.size() > 6 ? lines[6] : "";
    }

    TempDir dir_;
    const std::string hive_ = dir_.file("hive.sqlite");

private:
    EnvOverride sameHive_{"LANTERNA_REGISTRY", hive_};
};

} // namespace lanterna::test
