// The style editor's logic driven through a fake dialog: the presets of a
// new style, loading a stored one, elements, colours, flags, the sample,
// OK, Cancel and Esc.
#include "fakeviews.h"
#include "shell/stylelayout.h"
#include "shell/stylepresenter.h"
#include "styles/store.h"
#include "styles/stylelist.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

using Texts = std::vector<std::string>;

// Stores through a style list loaded from the store as it is at OK.
class FakeHost : public StyleEditorHost {
public:
    // Set through opened() in the fixture; it decides both what the presenter loads and which
    // branch storeStyle takes.
    bool isNew = true;
    std::int32_t current = 0;
    Texts added;
    bool isNewStyle() const override { return isNew; }
    std::int32_t currentStyleIndex() const override { return current; }
    // Loads a new list on each call, so nothing is carried over from an earlier store and the
    // result depends on the registry, current and the arguments. Only the new-style branch records
    // the name in added, which lets a test tell the two branches apart.
    void storeStyle(const StyleFields& fields, EditorState& state) override
    {
        StyleList list;
        list.load();
        list.select(current);
        list.change();
        if (isNew) {
            list.storeNew(fields, state);
            added.push_back(fields.name);
        } else {
            list.storeEdited(fields, state);
        }
    }
};

// The presenter's bBackClick and the ElementColor and ElementFlags arrays take plain indexes,
// hence the casts from the enum.
constexpr int Comment = static_cast<int>(StyleElement::Comment);
constexpr int Identifier = static_cast<int>(StyleElement::Identifier);

class StylePresenterTest : public testing::Test {
protected:
    // Leaves exactly one style, the default one in slot 0. An edit therefore works on StyleKey(0),
    // and a new style lands in StyleKey(1) and raises the count to 2.
    void SetUp() override
    {
        RegRemoveKey(HKCU, StyleKeyRoot);
        RegPutInteger(HKCU, StyleKeyRoot, "Styles", 1);
        defaultstyle(0);
    }
    void TearDown() override { RegRemoveKey(HKCU, StyleKeyRoot); }

    // isNew has to be set before FormCreate, which loads the dialog accordingly. Changes to
    // view.fonts or to the stored style must also come before this call, or the dialog opens
    // without them.
    StylePresenter& opened(bool isNew)
    {
        host.isNew = isNew;
        presenter.FormCreate();
        return presenter;
    }

    // The presenter is constructed from the view and the host, so both must be declared ahead of
    // it.
    FakeStyleView view;
    FakeHost host;
    RecordedBoxes boxes;
    StylePresenter presenter{view, host};
};

TEST_F(StylePresenterTest, ANewStyleStartsWithThePresetsAndShowsTheBackground)
{
    opened(true);
    EXPECT_EQ(view.caption, "New Style");
    EXPECT_EQ(view.listed, view.fonts);
    EXPECT_EQ(view.fontShown, 1); // "courier new": letter case does not count
    EXPECT_EQ(view.size, 3);
    EXPECT_EQ(view.nameText, "");
    EXPECT_FALSE(view.flagsEnabled);
    EXPECT_EQ(view.swatch, 0xFFFFFF);
    EXPECT_EQ(view.sampleBackground, 0xFFFFFF);
    // The background colour goes to the sample's background; the text stays black, or white text
    // would vanish on white.
    EXPECT_EQ(view.sampleColor, 0);
    EXPECT_EQ(view.sampleFace, "courier new");
    EXPECT_EQ(StyleEditorState().CurrentElement, StyleElement::Background);
}

TEST_F(StylePresenterTest, WithoutCourierNewNoFontIsChosenAndTheSampleKeepsItsFace)
{
    view.fonts = {"Arial", "Tahoma"};
    opened(true);
    // No entry matches the preset "courier new", so the index is -1 and the sample is not switched
    // to that face.
    EXPECT_EQ(view.fontShown, -1);
    EXPECT_EQ(view.sampleFace, "Tahoma");
}

TEST_F(StylePresenterTest, TheFontListOffersFamilyNamesOnceWithoutTheirFoundry)
{
    view.fonts = {"Nimbus Mono PS [urw]", "Nimbus Mono PS [UKWN]", "courier new"};
    opened(true);
    // The two Nimbus entries differ only in the bracketed suffix and merge into one. "courier new"
    // thus moves from 2 in view.fonts to 1 in the list shown, and fontShown counts in the latter.
    EXPECT_EQ(view.listed, (std::vector<std::string>{"Nimbus Mono PS", "courier new"}));
    EXPECT_EQ(view.fontShown, 1);
}

TEST_F(StylePresenterTest, EditLoadsTheCurrentStyleWithItsCaption)
{
    RegPutString(HKCU, StyleKey(0), "Name", "Mine");
    RegPutInteger(HKCU, StyleKey(0), "Font Size", 12);
    opened(false);
    EXPECT_EQ(view.caption, "Edit Style");
    EXPECT_EQ(view.nameText, "Mine");
    EXPECT_EQ(view.fontShown, 2); // "Tahoma"
    // The stored 12 is above the largest size the dialog offers, so it is shown as 7.
    EXPECT_EQ(view.size, 7);
    EXPECT_EQ(StyleEditorState().EditedStyleKey, StyleKey(0));
}

// Both sides of every machine: the stored face installed (in another letter
// case: the list's spelling is shown and stored) or not (nothing is shown,
// the stored face is named and kept).
struct InstalledFaces {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and needs each name to be unique.
    const char* name;
    std::vector<std::string> fonts;
    // Index of the matching font in the list, or -1 when the stored face is not installed.
    int shown;
    const char* absentFace;
    const char* stored;
};

class EditWithInstalledFontsTest : public StylePresenterTest,
                                   public testing::WithParamInterface<InstalledFaces> { };

TEST_P(EditWithInstalledFontsTest, ShowsTheStoredFaceOrNamesItAndOkStoresWhatWasShown)
{
    view.fonts = GetParam().fonts;
    opened(false);
    EXPECT_EQ(view.fontShown, GetParam().shown);
    EXPECT_EQ(view.absentFace, GetParam().absentFace);
    presenter.bOkClick();
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Font Name"), GetParam().stored);
}

// The stored face is "Tahoma". With "TAHOMA" installed, entry 1 matches and OK writes the list's
// spelling; with no match, OK writes "Tahoma" back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Fonts, EditWithInstalledFontsTest,
    testing::Values(InstalledFaces{"Installed", {"Arial", "TAHOMA"}, 1, "", "TAHOMA"},
                    InstalledFaces{"Missing", {"Arial", "DejaVu Sans"}, -1, "Tahoma", "Tahoma"}),
    [](const testing::TestParamInfo<InstalledFaces>& info) {
        return std::string(info.param.name);
    });

TEST_F(StylePresenterTest, AFailedLoadIsReportedAndShowsNoElement)
{
    RegPutString(HKCU, StyleKey(0), "Name", "Half");
    // Without this subkey the load breaks off after the name has been read, so "Half" is still
    // shown while no element is.
    RegRemoveKey(HKCU, StyleKey(0) + "\\Comment");
    // Emptied first, so that a swatch found after opening could only have been set by the failed
    // load.
    view.swatch.reset();
    opened(false);
    EXPECT_EQ(boxes.texts(), Texts{"Failed to get data for 'Color'"});
    EXPECT_EQ(view.nameText, "Half");
    EXPECT_FALSE(view.swatch.has_value());
}

TEST_F(StylePresenterTest, IdentifierClearsAndDisablesTheFlagsAndColoursTheSample)
{
    opened(true);
    // Comment comes first because it enables the flags and starts italic; otherwise there would be
    // nothing for Identifier to clear.
    presenter.bBackClick(Comment);
    EXPECT_TRUE(view.flagsEnabled);
    EXPECT_FALSE(view.bold);
    EXPECT_TRUE(view.italic);
    EXPECT_TRUE(view.sampleItalic);
    EXPECT_EQ(view.sampleColor, 0x808080);
    presenter.bBackClick(Identifier);
    EXPECT_FALSE(view.flagsEnabled);
    EXPECT_FALSE(view.italic);
    EXPECT_FALSE(view.sampleItalic);
    EXPECT_EQ(view.swatch, 0);
    EXPECT_EQ(view.sampleColor, 0);
}

TEST_F(StylePresenterTest, TheColourDialogChangesTheCurrentElementUnlessCancelled)
{
    opened(true);
    presenter.bBackClick(Comment);
    // No colorAnswer is set yet, which stands for a cancelled dialog: it was offered the current
    // 0x808080, and the element keeps it.
    presenter.bColorClick();
    EXPECT_EQ(view.colorPresets, std::vector<std::int32_t>{0x808080});
    EXPECT_EQ(StyleEditorState().ElementColor[Comment], 0x808080);
    view.colorAnswer = 0x123456;
    presenter.bColorClick();
    EXPECT_EQ(StyleEditorState().ElementColor[Comment], 0x123456);
    EXPECT_EQ(view.swatch, 0x123456);
    EXPECT_EQ(view.sampleColor, 0x123456);
}

TEST_F(StylePresenterTest, AFlagClickIsStoredAndShownInTheSample)
{
    opened(true);
    presenter.bBackClick(Comment);
    // The box is changed before the click is reported, since the presenter takes the flag's new
    // value from the view's box.
    view.bold = true;
    presenter.cFlagClick(FontFlag::Bold);
    view.underline = true;
    presenter.cFlagClick(FontFlag::Underline);
    EXPECT_TRUE(StyleEditorState().ElementFlags[Comment].has(FontFlag::Bold));
    EXPECT_TRUE(StyleEditorState().ElementFlags[Comment].has(FontFlag::Underline));
    EXPECT_TRUE(view.sampleBold);
    EXPECT_TRUE(view.sampleUnderline);
    view.italic = false;
    presenter.cFlagClick(FontFlag::Italic);
    EXPECT_FALSE(StyleEditorState().ElementFlags[Comment].has(FontFlag::Italic));
}

// Comment starts italic; each box's click takes its own flag from the box
// and leaves the others as they were.
TEST_F(StylePresenterTest, EachFlagsBoxChangesThatFlagOnly)
{
    constexpr FontFlag B = FontFlag::Bold, I = FontFlag::Italic, U = FontFlag::Underline;
    // In the first row Comment starts as {I} and the Bold box is ticked, so Bold is added and {B,
    // I} is stored; in the second, unticking Italic leaves the set empty.
    const struct {
        FontFlag clicked;
        bool bold, italic, underline; // the boxes after the click
        FontFlags stored;
    } cases[] = {
        {B, true, true, false, {B, I}},
        {I, false, false, false, {}},
        {U, false, true, true, {I, U}},
    };
    opened(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(FactsOf(c.clicked).checkBoxName);
        // Puts each row back to italic alone. Without it the first row's {B, I} would carry over,
        // and the second row would end with {B} instead of nothing.
        StyleEditorState().ElementFlags[Comment] = {I};
        // Selecting the element loads its flags into the boxes, so this must precede the
        // assignments below or it would overwrite them.
        presenter.bBackClick(Comment);
        view.bold = c.bold;
        view.italic = c.italic;
        view.underline = c.underline;
        presenter.cFlagClick(c.clicked);
        EXPECT_EQ(StyleEditorState().ElementFlags[Comment], c.stored);
        EXPECT_EQ(view.sampleBold, c.bold);
        EXPECT_EQ(view.sampleItalic, c.italic);
        EXPECT_EQ(view.sampleUnderline, c.underline);
    }
}

// A flag's check box is a control of the colours box with a place in the
// tab order, which both faces build from the layout table.
TEST(StyleLayout, EachFlagsCheckBoxIsInTheColoursBoxAndTheTabOrder)
{
    for (const FontFlagFacts& facts : FontFlagTable) {
        SCOPED_TRACE(facts.checkBoxName);
        EXPECT_STREQ(StyleControl(facts.checkBoxName).parent, "GroupBox1");
        EXPECT_NE(std::find_if(StyleTabOrder.begin(), StyleTabOrder.end(),
                               [&](const char* name) {
                                   // Goes through string_view to compare the characters rather
                                   // than the addresses of the names.
                                   return std::string_view(name) == facts.checkBoxName;
                               }),
                  StyleTabOrder.end());
    }
}

TEST_F(StylePresenterTest, AFontChoiceChangesTheSamplesFace)
{
    opened(true);
    view.fontShown = 0;
    presenter.cbFontChange();
    EXPECT_EQ(view.sampleFace, "Arial");
}

TEST_F(StylePresenterTest, OkWithoutANameRefusesAndWritesNothing)
{
    opened(true);
    presenter.bOkClick();
    EXPECT_EQ(boxes.texts(), Texts{EmptyStyleNameMessage});
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 1);
    // closed is empty while the dialog is open, true after OK and false after Cancel or Esc; here
    // it must stay open for a name to be typed.
    EXPECT_FALSE(view.closed.has_value());
}

// Text as typed into the size box, and the number OK is expected to write for it.
struct TypedSize {
    const char* text;
    std::int32_t stored;
};

class TypedSizeTest : public StylePresenterTest, public testing::WithParamInterface<TypedSize> { };

TEST_P(TypedSizeTest, OkStoresANewStyleWithTheTypedSizeClampedAndListsIt)
{
    opened(true);
    view.nameText = "Mine";
    view.typedSize = GetParam().text;
    presenter.bOkClick();
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 2);
    EXPECT_EQ(RegGetString(HKCU, StyleKey(1), "Name"), "Mine");
    EXPECT_EQ(RegGetString(HKCU, StyleKey(1), "Font Name"), "courier new");
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(1), "Font Size"), GetParam().stored);
    EXPECT_EQ(host.added, Texts{"Mine"});
    EXPECT_EQ(view.closed, true);
}

// Sizes run from 0 to 7: "9" is cut to 7 and "-2" raised to 0, while empty or non-numeric text
// counts as 0 and does not stop OK.
INSTANTIATE_TEST_SUITE_P(Sizes, TypedSizeTest,
                         testing::Values(TypedSize{"3", 3}, TypedSize{"9", 7}, TypedSize{"-2", 0},
                                         TypedSize{"", 0}, TypedSize{"x", 0}));

TEST_F(StylePresenterTest, OkOnAnEditRewritesTheStyleAndListsNothing)
{
    opened(false);
    view.nameText = "Renamed";
    presenter.bOkClick();
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Name"), "Renamed");
    // An edit writes to the slot it came from, so the count stays at 1.
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 1);
    EXPECT_TRUE(host.added.empty());
    EXPECT_EQ(view.closed, true);
}

TEST_F(StylePresenterTest, CancelAndEscCloseWithoutWritingAndEnterDoesNothing)
{
    opened(true);
    view.nameText = "Mine";
    EXPECT_TRUE(presenter.FormKeyDown(KeyReturn, false));
    EXPECT_FALSE(view.closed.has_value());
    // With the second argument true, Esc is reported as not handled and the dialog stays open.
    EXPECT_FALSE(presenter.FormKeyDown(KeyEscape, true));
    EXPECT_FALSE(view.closed.has_value());
    EXPECT_TRUE(presenter.FormKeyDown(KeyEscape, false));
    EXPECT_EQ(view.closed, false);
    // Cleared so that the next check sees the value set by bCancelClick and not the one left by
    // Esc.
    view.closed.reset();
    presenter.bCancelClick();
    EXPECT_EQ(view.closed, false);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 1);
}

} // namespace
} // namespace lanterna::test
