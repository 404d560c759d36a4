// Of the run's units that share a name, the one a source means: its own
// folder's, else the nearest folder's above it, else the first in the run.
#include "convert/nearestsource.h"
#include "convert/publish.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lanterna::test {
namespace {

TEST(FoldersUp, CountsTheFoldersFromTheSourceUpToTheCandidate)
{
    const struct {
        const char* folder;
        const char* from;
        std::optional<std::size_t> up;
    } cases[] = {
        {"/rtl/netware", "/rtl/netware", 0},
        {"/rtl", "/rtl/netware", 1},
        {"/rtl", "/rtl/netware/tests", 2},
        {"/", "/rtl/netware", 2},
        {"/", "/", 0},
        {"/rtl/netware/tests", "/rtl/netware", std::nullopt},
        {"/rtl/amicommon", "/rtl/netware", std::nullopt},
        {"/rtl/net", "/rtl/netware", std::nullopt},
        {"/rt", "/rtl", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldersUp(c.folder, c.from), c.up) << c.folder << " from " << c.from;
}

// sysutils in three folders of a small tree, and one source beside none.
TEST(NearestUnit, IsTheOwnFolderThenTheParentsThenTheFirstInTheRun)
{
    const std::vector<RunEntry> entries{
        {"/rtl/amicommon/sysutils.inc", "", "/rtl"},
        {"/rtl/netware/tests/sysutils.inc", "", "/rtl"},
        {"/rtl/amicommon/sysutils.pp", "", "/rtl"},
        {"/rtl/netware/sysutils.pp", "", "/rtl"},
        {"/rtl/netware/tests/test.pas", "", "/rtl"},
        {"/rtl/objpas/classes.pp", "", "/rtl"},
        {"/rtl/unix/tests/deep/t.pas", "", "/rtl"},
        {"/rtl/unix/sysutils.pp", "", "/rtl"},
        {"/rtl/win/sysutils.pp", "", "/rtl"},
        {"/rtl/win/tests/sysutils.pas", "", "/rtl"},
        {"/rtl/win/tests/w.pas", "", "/rtl"},
    };
    const struct {
        const char* from;
        const char* link;
    } cases[] = {
        // Its parent's, not the first in the run; an include file is no unit.
        {"/rtl/netware/tests/test.pas", "../sysutils.htm"},
        // Two folders up.
        {"/rtl/unix/tests/deep/t.pas", "../../sysutils.htm"},
        // Its own folder's, before its parent's.
        {"/rtl/win/tests/w.pas", "sysutils.htm"},
        // None in or above it: the first in the run.
        {"/rtl/objpas/classes.pp", "../amicommon/sysutils.htm"},
        // Its own unit heading: itself, so no link at all.
        {"/rtl/netware/sysutils.pp", "-"},
        {"/rtl/win/tests/sysutils.pas", "-"},
    };
    const UnitLinks links(entries);
    for (const auto& c : cases)
        EXPECT_EQ(links(c.from, "SysUtils", "").value_or("-"), c.link) << c.from;
}

TEST(NearestUnit, ASourceNamingItselfThroughInFileGetsNoLink)
{
    const std::vector<RunEntry> entries{{"/src/shapes.pas", "", "/src"},
                                        {"/src/colors.pas", "", "/src"}};
    const UnitLinks links(entries);
    EXPECT_EQ(links("/src/shapes.pas", "Shapes", "shapes.pas"), std::nullopt);
    EXPECT_EQ(links("/src/shapes.pas", "Colors", "colors.pas"), "colors.htm");
}

} // namespace
} // namespace lanterna::test
