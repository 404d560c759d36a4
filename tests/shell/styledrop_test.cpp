// Style files dropped on the main window's style list, and styles imported
// elsewhere, as the presenter lists them.
#include "common/tempdir.h"
#include "fakeviews.h"
#include "shell/mainpresenter.h"
#include "shell/styledrop.h"
#include "styles/store.h"
#include "styles/stylefile.h"
#include "styles/styleshare.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

namespace lanterna::test {
namespace {

using Texts = std::vector<std::string>;

// Copies the built-in style and changes just its name and the first element colour, so two styles
// made with the same name differ by that colour alone. That is how a test tells which of two
// "Mine" styles ended up in the store.
Style Named(const std::string& name, std::int32_t backgroundColor)
{
    Style style = BuiltInStyle();
    style.name = name;
    style.ElementColor[0] = backgroundColor;
    return style;
}

class StyleDropTest : public testing::Test {
protected:
    // The tests expect fixed indexes, with the first import at 1, so a key left behind by an
    // interrupted run would shift them. That is why it is removed before a test as well as after.
    void SetUp() override { RegRemoveKey(HKCU, StyleKeyRoot); }
    void TearDown() override { RegRemoveKey(HKCU, StyleKeyRoot); }

    // The list is read here, in FormCreate, so styles a test wants listed from the beginning must
    // be imported before this call.
    void start()
    {
        presenter.FormCreate();
        view.calls.clear();
    }
    std::string styleFile(const char* file, const Style& style)
    {
        WriteFileBytes(folder.file(file), StyleFileText(style));
        return folder.file(file);
    }

    // Declaration order matters: the presenter's initializer uses both the folder's path and the
    // view, so they must be constructed before it and outlive it.
    TempDir folder;
    FakeMainView view;
    MainPresenter presenter{view, {folder.path().string()}};
};

TEST_F(StyleDropTest, ADroppedStyleIsListedLastSelectedAndCurrent)
{
    RecordedBoxes boxes;
    start();
    presenter.cbDrop({styleFile("a.style", Named("Mine", 0x111111)),
                      styleFile("b.style", Named("Ours", 0x222222))});
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(view.styleNames, (Texts{"Default", "Mine", "Ours"}));
    EXPECT_EQ(view.styleSelected, 2);
    // Default is 0, Mine 1 and Ours 2: with several files in one drop, the last one imported
    // becomes current.
    EXPECT_EQ(presenter.styleIndex(), 2);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "LastStyle"), 2);
    EXPECT_EQ(ReadStoredStyle(1), Named("Mine", 0x111111));
}

TEST_F(StyleDropTest, ATakenNameAnsweredNoChangesNothing)
{
    ImportStyle(Named("Mine", 0x111111), NameTaken::Refuse);
    RecordedBoxes no(BoxAnswer::No);
    start();
    const std::string file = styleFile("a.style", Named("Mine", 0x333333));
    presenter.cbDrop({file});
    EXPECT_EQ(no.texts(), Texts{"A style called 'Mine' is stored already. Replace it with the "
                                "style of "
                                + file + " ?"});
    EXPECT_EQ(no.shown[0].kind, BoxKind::Question);
    EXPECT_EQ(ReadStoredStyle(1), Named("Mine", 0x111111));
    // Two means Default plus the stored Mine; adding the dropped file under the same name would
    // have made it 3.
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 2);
    EXPECT_EQ(presenter.styleIndex(), 0);
}

TEST_F(StyleDropTest, ATakenNameAnsweredYesIsReplacedInPlaceAndSelected)
{
    ImportStyle(Named("Mine", 0x111111), NameTaken::Refuse);
    ImportStyle(Named("Ours", 0x222222), NameTaken::Refuse);
    RecordedBoxes yes(BoxAnswer::Yes);
    start();
    presenter.cbDrop({styleFile("a.style", Named("Mine", 0x333333))});
    EXPECT_EQ(yes.shown.size(), 1u);
    EXPECT_EQ(view.styleNames, (Texts{"Default", "Mine", "Ours"}));
    // The replaced style keeps slot 1 and is selected there, although Ours at 2 is the last in the
    // list.
    EXPECT_EQ(view.styleSelected, 1);
    EXPECT_EQ(presenter.styleIndex(), 1);
    EXPECT_EQ(ReadStoredStyle(1), Named("Mine", 0x333333));
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 3);
}

TEST_F(StyleDropTest, AFileThatHoldsNoStyleIsToldAndTheOthersAreStillImported)
{
    RecordedBoxes boxes;
    start();
    WriteFileBytes(folder.file("unit.pas"), "unit A;\n");
    const std::string damaged = folder.file("unit.pas");
    // The bad file goes first, so listing Ours proves that the loop carries on after an error. The
    // failed file takes no slot, which leaves index 1 to Ours.
    presenter.cbDrop({damaged, styleFile("b.style", Named("Ours", 0x222222))});
    EXPECT_EQ(boxes.texts(), Texts{damaged
                                   + ":1: not a Lanterna style file: the first line "
                                     "must be '; Lanterna style 1'"});
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
    EXPECT_EQ(view.styleNames, (Texts{"Default", "Ours"}));
    EXPECT_EQ(view.styleSelected, 1);
}

TEST_F(StyleDropTest, AStyleImportedElsewhereIsListedAtTheNextStart)
{
    start();
    ImportStyle(Named("Mine", 0x111111), NameTaken::Refuse);
    // An import that bypasses the presenter does not reach its view; the second presenter sees
    // Mine because its own FormCreate reads the store again.
    EXPECT_EQ(view.styleNames, Texts{"Default"});
    FakeMainView nextView;
    MainPresenter next{nextView, {folder.path().string()}};
    next.FormCreate();
    EXPECT_EQ(nextView.styleNames, (Texts{"Default", "Mine"}));
}

} // namespace
} // namespace lanterna::test
