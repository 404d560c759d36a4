// The style list on the main window: choosing, deleting, and New and Edit
// refusing what they cannot do.
#include "mainwindow_fixture.h"

#include <QTest>

namespace lanterna::test {
namespace {

using Names = std::vector<std::string>;

class StyleListWindowTest : public MainWindowTest {
protected:
    static void StoreStyles(const Names& names, std::int32_t lastStyle)
    {
        RegPutInteger(HKCU, StyleKeyRoot, "Styles", static_cast<std::int32_t>(names.size()));
        RegPutInteger(HKCU, StyleKeyRoot, "LastStyle", lastStyle);
        for (std::size_t n = 0; n < names.size(); ++n)
            RegPutString(HKCU, StyleKey(static_cast<std::int32_t>(n)), "Name", names[n]);
    }
    Names Listed() const
    {
        Names names;
        for (int i = 0; i < Styles()->count(); ++i)
            names.push_back(Styles()->itemText(i).toStdString());
        return names;
    }
    std::int32_t LastStyle() const { return RegGetInteger(HKCU, StyleKeyRoot, "LastStyle"); }
};

TEST_F(StyleListWindowTest, TheLastStyleIsSelectedAgain)
{
    StoreStyles({"Default", "Dark", "Print"}, 2);
    TfPri& fPri = Open();
    EXPECT_EQ(Listed(), (Names{"Default", "Dark", "Print"}));
    EXPECT_EQ(Styles()->currentIndex(), 2);
    EXPECT_EQ(fPri.styleIndex(), 2);
}

TEST_F(StyleListWindowTest, ALastStyleOutsideTheListSelectsNothing)
{
    StoreStyles({"Default", "Dark", "Print"}, 5);
    TfPri& fPri = Open();
    EXPECT_EQ(Styles()->currentIndex(), -1);
    EXPECT_EQ(fPri.styleIndex(), -1);
    EXPECT_EQ(LastStyle(), -1);
    ButtonNamed("CorelButton3")->click();
    ButtonNamed("CorelButton2")->click();
    EXPECT_EQ(BoxTexts(), (Names{"Select the style to edit first.", "Select the style to delete first."}));
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 3);
}

TEST_F(StyleListWindowTest, AChoiceByTheUserMakesTheStyleCurrentAndAChoiceByCodeDoesNot)
{
    StoreStyles({"Default", "Dark"}, 0);
    TfPri& fPri = Open();
    Styles()->setCurrentIndex(1);
    EXPECT_EQ(fPri.styleIndex(), 0);
    Styles()->setCurrentIndex(0);
    QTest::keyClick(Styles(), Qt::Key_Down);
    EXPECT_EQ(fPri.styleIndex(), 1);
    EXPECT_EQ(LastStyle(), 1);
}

TEST_F(StyleListWindowTest, ANameThatIsNotTextStopsStartUpWithTheNamesReadSoFar)
{
    StoreStyles({"Default", "Dark", "Print"}, 2);
    RegPutInteger(HKCU, StyleKey(1), "Name", 9);
    TfPri& fPri = Open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Report);
    EXPECT_EQ(boxes[0].text, "Invalid data type for 'Name'");
    EXPECT_EQ(Listed(), Names{"Default"});
    EXPECT_EQ(Styles()->currentIndex(), -1);
    EXPECT_EQ(fPri.styleIndex(), 0);
    EXPECT_EQ(LastStyle(), 2);
    // The later start-up steps did not run.
    EXPECT_EQ(Preview()->loadCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("default.htm")));
    // A new style would land under number 3, which the list cannot show.
    ButtonNamed("CorelButton1")->click();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, ListIncompleteMessage);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 3);
}

TEST_F(StyleListWindowTest, TheBuiltInStyleCannotBeDeleted)
{
    StoreStyles({"Renamed", "Dark"}, 0);
    Open();
    ButtonNamed("CorelButton2")->click();
    EXPECT_EQ(BoxTexts(), Names{"Impossible to delete de default style."});
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(Listed(), (Names{"Renamed", "Dark"}));
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 2);
}

TEST_F(StyleListWindowTest, DeleteAnsweredNoChangesNothing)
{
    StoreStyles({"Default", "Dark", "Print"}, 2);
    Open();
    answer = BoxAnswer::No;
    ButtonNamed("CorelButton2")->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Question);
    EXPECT_EQ(boxes[0].text, "Are you sure ?");
    EXPECT_EQ(Listed(), (Names{"Default", "Dark", "Print"}));
    EXPECT_TRUE(RegHasKey(HKCU, StyleKey(2)));
}

TEST_F(StyleListWindowTest, DeleteOfTheLastOrAMiddleStyleKeepsPositionsEqualToNumbers)
{
    const struct {
        const char* label;
        int deleted;
        Names left;
    } cases[] = {
        {"last", 2, {"Default", "Dark"}},
        {"middle", 1, {"Default", "Print"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RegRemoveKey(HKCU, StyleKeyRoot);
        StoreStyles({"Default", "Dark", "Print"}, c.deleted);
        TfPri& fPri = Open();
        ButtonNamed("CorelButton2")->click();
        EXPECT_EQ(Listed(), c.left);
        EXPECT_EQ(Styles()->currentIndex(), 1);
        EXPECT_EQ(fPri.styleIndex(), 1);
        EXPECT_EQ(LastStyle(), 1);
        EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 2);
        for (std::int32_t n = 0; n < 2; ++n)
            EXPECT_EQ(RegGetString(HKCU, StyleKey(n), "Name"), c.left[static_cast<std::size_t>(n)]);
        EXPECT_FALSE(RegHasKey(HKCU, StyleKey(2)));
        boxes.clear();
    }
}

} // namespace
} // namespace lanterna::test
