// The links between the pages of one run's units: each made from the folder
// of the linking page, beside the sources or under an output folder.
#include "common/tempdir.h"
#include "convert/publish.h"

#include <gtest/gtest.h>

#include <optional>

namespace lanterna::test {
namespace {

// A project of units in folders one, two and three deep, and a program
// named on its own in a folder beside the project's.
class PageLinks : public testing::Test {
protected:
    std::string Path(const char* name) const { return dir_.file(name); }

    std::vector<RunEntry> Entries() const
    {
        const std::string proj = Path("proj");
        return {{Path("proj/Top.pas"), "", proj},           {Path("proj/a/Main.pas"), "", proj},
                {Path("proj/a/util.pas"), "", proj},        {Path("proj/b/Shapes.pas"), "", proj},
                {Path("proj/b/deep/Colors.pas"), "", proj}, {Path("other/Lone.dpr"), "", ""}};
    }

    const TempDir dir_;
};

TEST_F(PageLinks, AreRelativeToTheFolderOfTheLinkingPage)
{
    const std::string top = Path("proj/Top.pas");
    const std::string main = Path("proj/a/Main.pas");
    const std::string shapes = Path("proj/b/Shapes.pas");
    const std::string colors = Path("proj/b/deep/Colors.pas");
    const std::string lone = Path("other/Lone.dpr");
    const struct {
        std::string from;
        const char* unit;
        const char* inFile;
        const char* beside;
        const char* published;
    } cases[] = {
        {colors, "Shapes", "", "../Shapes.htm", "../Shapes.htm"},
        {main, "Shapes", "", "../b/Shapes.htm", "../b/Shapes.htm"},
        {colors, "Util", "", "../../a/util.htm", "../../a/util.htm"},
        {shapes, "Colors", "", "deep/Colors.htm", "deep/Colors.htm"},
        {colors, "Top", "", "../../Top.htm", "../../Top.htm"},
        {colors, "Lone", "", "../../../other/Lone.htm", "../../Lone.htm"},
        {main, "Colors", "..\\b\\deep\\colors.pas", "../b/deep/Colors.htm", "../b/deep/Colors.htm"},
        {shapes, "Main", "", "../a/Main.htm", "../a/Main.htm"},
        {lone, "Colors", "", "../proj/b/deep/Colors.htm", "b/deep/Colors.htm"},
        {lone, "Main", "../proj/a/Main.pas", "../proj/a/Main.htm", "a/Main.htm"},
        {top, "Main", "", "a/Main.htm", "a/Main.htm"},
        {top, "Colors", "", "b/deep/Colors.htm", "b/deep/Colors.htm"},
        {main, "Util", "", "util.htm", "util.htm"},
    };
    auto entries = Entries();
    const UnitLinks beside(entries);
    PlaceUnder(entries, Path("site"));
    const UnitLinks published(entries);
    // One table at a time, so one target is asked for from folder after
    // folder.
    for (const auto& c : cases)
        EXPECT_EQ(beside(c.from, c.unit, c.inFile), std::optional<std::string>(c.beside))
            << c.from << " " << c.unit << " " << c.inFile;
    for (const auto& c : cases)
        EXPECT_EQ(published(c.from, c.unit, c.inFile), std::optional<std::string>(c.published))
            << c.from << " " << c.unit << " " << c.inFile;
}

TEST_F(PageLinks, LeaveUnitsOutsideTheRunAndSourcesOutsideItUnlinked)
{
    auto entries = Entries();
    PlaceUnder(entries, Path("site"));
    const UnitLinks published(entries);
    EXPECT_EQ(published(Path("proj/a/Main.pas"), "SysUtils", ""), std::nullopt);
    EXPECT_EQ(published(Path("proj/a/Main.pas"), "Shapes", "shapes.pas"), std::nullopt);
    EXPECT_EQ(published(Path("elsewhere/x.pas"), "Shapes", ""), std::nullopt);
}

} // namespace
} // namespace lanterna::test
