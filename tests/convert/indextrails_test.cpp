// The way back from each published page to its index: the steps of the
// trail, which of them link, and the line that shows them.
#include "convert/indextrails.h"

#include <gtest/gtest.h>

namespace lanterna::test {
namespace {

// Three trees: proj's pages in three folders, one's all in gui/, and other's
// beside its index.
const std::vector<PublishedPage> Pages{
    {"/s/proj/a.pas", "/s/proj", "/s/proj/a.htm"},
    {"/s/proj/rtl/unix/baseunix.pp", "/s/proj", "/s/proj/rtl/unix/baseunix.htm"},
    {"/s/proj/rtl/x y/B.pas", "/s/proj", "/s/proj/rtl/x y/B.htm"},
    {"/s/one/gui/Main.pas", "/s/one", "/s/one/gui/Main.htm"},
    {"/s/one/gui/Form.pas", "/s/one", "/s/one/gui/Form.htm"},
    {"/s/other/Lone.dpr", "", "/s/other/Lone.htm"},
};

TEST(IndexTrails, LeadFromEachPageToItsTreesIndexThroughItsFolders)
{
    const struct {
        const char* source;
        Trail trail;
    } cases[] = {
        {"/s/proj/a.pas", {{"index", "index.htm"}, {"a.pas", std::nullopt}}},
        {"/s/proj/rtl/unix/baseunix.pp",
         {{"index", "../../index.htm"},
          {"rtl", std::nullopt},
          {"unix", "../../index.htm#rtl/unix"},
          {"baseunix.pp", std::nullopt}}},
        {"/s/proj/rtl/x y/B.pas",
         {{"index", "../../index.htm"},
          {"rtl", std::nullopt},
          {"x y", "../../index.htm#rtl/x%20y"},
          {"B.pas", std::nullopt}}},
        // The index of a tree of one folder has no sections to link to.
        {"/s/one/gui/Main.pas",
         {{"index", "../index.htm"}, {"gui", std::nullopt}, {"Main.pas", std::nullopt}}},
        {"/s/other/Lone.dpr", {{"index", "index.htm"}, {"Lone.dpr", std::nullopt}}},
    };
    const IndexTrails trails(Pages, std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(trails(c.source), c.trail);
    }
    EXPECT_EQ(trails("/s/proj/elsewhere.pas"), std::nullopt);
}

TEST(IndexTrails, UnderAnOutputFolderAllLeadToItsOneIndex)
{
    const std::vector<PublishedPage> pages{
        {"/s/proj/rtl/unix/baseunix.pp", "/s/proj", "/site/rtl/unix/baseunix.htm"},
        {"/s/other/Lone.dpr", "", "/site/Lone.htm"},
    };
    const IndexTrails trails(pages, "/site");
    EXPECT_EQ(trails("/s/proj/rtl/unix/baseunix.pp"), (Trail{{"index", "../../index.htm"},
                                                             {"rtl", std::nullopt},
                                                             {"unix", "../../index.htm#rtl/unix"},
                                                             {"baseunix.pp", std::nullopt}}));
    EXPECT_EQ(trails("/s/other/Lone.dpr"),
              (Trail{{"index", "index.htm"}, {"Lone.dpr", std::nullopt}}));
}

TEST(TrailLine, LinksTheStepsThatHaveATargetAndEscapesTheNames)
{
    EXPECT_EQ(
        TrailLine(
            {{"index", "../index.htm"}, {"R&D", "../index.htm#R%26D"}, {"a<b>.pas", std::nullopt}}),
        "<CENTER><A HREF=\"../index.htm\">index</A> / <A HREF=\"../index.htm#R%26D\">"
        "R&amp;D</A> / a&lt;b&gt;.pas</CENTER>");
}

} // namespace
} // namespace lanterna::test
