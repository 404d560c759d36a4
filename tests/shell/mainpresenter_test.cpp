// The main window's logic driven through a fake view: start-up order, the
// file list and preview, Convert, and the style list's commands.
#include "common/copiedforms.h"
#include "common/gate.h"
#include "common/tempdir.h"
#include "fakeviews.h"
#include "shell/clipboardforms.h"
#include "shell/convertaction.h"
#include "shell/filelist.h"
#include "shell/mainpresenter.h"
#include "styles/store.h"
#include "support/paths.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lanterna::test {
namespace {

using Texts = std::vector<std::string>;
using namespace std::chrono_literals;

// Each test gets its own folder, fake view, box recorder and presenter, but the registry is
// shared. The style keys are therefore removed before and after, so a test neither sees styles
// left by another nor leaves its own behind.
class MainPresenterTest : public testing::Test {
protected:
    void SetUp() override { RegRemoveKey(HKCU, StyleKeyRoot); }
    void TearDown() override { RegRemoveKey(HKCU, StyleKeyRoot); }

    // Runs start-up and then forgets what it showed, so a test's expectations begin at its own
    // first step. Boxes and the stored list of styles are kept.
    MainPresenter& started()
    {
        presenter.FormCreate();
        view.calls.clear();
        view.navigated.clear();
        view.colouredSources.clear();
        return presenter;
    }
    // The page start-up writes into the temporary folder, shown whenever an entry has no page of
    // its own.
    std::string startPage() const { return folder.file("default.htm"); }
    // Writes the file and gives its full path. The default text is 10 bytes long, which is where
    // the size "10" in several tests comes from.
    std::string source(const char* name, const std::string& text = "begin end.")
    {
        WriteFileBytes(folder.file(name), text);
        return folder.file(name);
    }

    // Lists `paths` through Add, then forgets what that showed.
    void list(const Texts& paths)
    {
        view.toChoose = paths;
        presenter.bAddClick();
        view.toChoose.clear();
        view.calls.clear();
        view.navigated.clear();
        view.colouredSources.clear();
    }

    // Ticks as the view's timer does, until the run has ended.
    void finishRun()
    {
        // A run goes on beside the test, and its results are taken in by convertTick; yielding
        // lets the work proceed between two ticks. Does nothing when no run is on, and would not
        // return while the gate is shut.
        while (presenter.converting()) {
            presenter.convertTick();
            std::this_thread::yield();
        }
    }
    MainSettings settings()
    {
        // The stamp function runs while a page is being made, so passing the gate there lets a
        // test hold a run in mid-page. Two pages at most are in progress at once, which the cancel
        // tests rely on. Time is read from `clock`, so it moves only when a test moves it.
        return {folder.path().string(),
                [this] {
                    gate.pass();
                    return std::string("stamp");
                },
                2, [this] { return clock; }};
    }

    // The order of these members matters: settings() reads `folder` and captures `this` for `gate`
    // and `clock`, so they must exist before the presenter. Being last, the presenter is also
    // destroyed first, while everything its run uses is still alive.
    TempDir folder;
    FakeMainView view;
    RecordedBoxes boxes;
    // Every page passes it; shut, it holds the run.
    Gate gate;
    std::chrono::steady_clock::time_point clock;
    MainPresenter presenter{view, settings()};
};

// An empty registry yields the built-in "Default" style, which is then selected and recorded as
// the last one used. The styles come first, before the start page is shown.
TEST_F(MainPresenterTest, StartUpLoadsTheStylesThenWritesAndShowsTheStartPage)
{
    presenter.FormCreate();
    EXPECT_EQ(view.calls, (Texts{"showStyles", "navigate"}));
    EXPECT_EQ(view.styleNames, Texts{"Default"});
    EXPECT_EQ(view.styleSelected, 0);
    EXPECT_EQ(presenter.styleIndex(), 0);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "LastStyle"), 0);
    EXPECT_EQ(presenter.startPagePath(), startPage());
    EXPECT_EQ(view.navigated, Texts{startPage()});
    EXPECT_TRUE(IsExistingFile(startPage()));
    EXPECT_TRUE(boxes.shown.empty());
}

// Start-up reads the names in order and stops at the first that is not a string.
TEST_F(MainPresenterTest, ANameThatIsNoTextEndsStartUpWithTheReportAndNoPreview)
{
    // Two styles are announced. The first has a proper name and is listed before the second, a
    // number, ends the reading; nothing is selected and the preview is not reached.
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
    RegPutString(HKCU, StyleKey(0), "Name", "Default");
    RegPutInteger(HKCU, StyleKey(1), "Name", 5);
    presenter.FormCreate();
    EXPECT_EQ(view.styleNames, Texts{"Default"});
    EXPECT_EQ(view.styleSelected, -1);
    EXPECT_TRUE(view.navigated.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Report);
    EXPECT_EQ(boxes.shown[0].text, "Invalid data type for 'Name'");
}

// The focus mark goes to the first entry of a list that had none, and stays there on the second
// Add.
TEST_F(MainPresenterTest, AddAppendsNewFilesOnlyAndRefreshesEvenWhenCancelled)
{
    started();
    const std::string a = source("a.pas"), b = source("b.pas");
    view.toChoose = {a};
    presenter.bAddClick();
    // `a` is already listed, so only `b` is appended, after it, whatever the order in the dialog.
    view.toChoose = {b, a};
    presenter.bAddClick();
    EXPECT_EQ(view.list, (Texts{a, b}));
    EXPECT_EQ(view.current, 0);
    EXPECT_TRUE(presenter.files().selected().empty());
    EXPECT_EQ(view.filtersAsked, OpenDialogFilters(FileNamesIgnoreCase));
    // No folder is recorded at the first Add; the second opens where the first file came from.
    EXPECT_EQ(view.foldersAsked, (Texts{"", folder.file("")}));

    // An empty answer is a cancel. It still shows the current entry again, whose 10 bytes and
    // missing page give the size and the start page.
    view.toChoose = {};
    view.navigated.clear();
    presenter.bAddClick();
    EXPECT_EQ(view.navigated, Texts{startPage()});
    EXPECT_EQ(view.pasSize, "10");
}

// Named paths go through the same rule as PartNamedPaths: `a`, given twice, is listed once, while
// the missing file and the folder are gathered into the details of a single box.
TEST_F(MainPresenterTest, NamedPathsAreListedAtStartUpAndTheRestRefusedInOneBox)
{
    const std::string a = source("a.pas"), b = source("b.dpr");
    const std::string missing = folder.file("missing.pas"), here = folder.file("");
    MainSettings named = settings();
    named.namedPaths = {a, missing, b, a, here};
    // A second presenter on the same view. The fixture's own one is not started, so what the view
    // records comes from this one alone.
    MainPresenter starting{view, named};
    starting.FormCreate();

    EXPECT_EQ(view.list, (Texts{a, b}));
    EXPECT_EQ(view.current, 0);
    EXPECT_TRUE(starting.files().selected().empty());
    // The start page first, then the first entry's page (the start page too:
    // a.pas has none of its own), as after an Add.
    EXPECT_EQ(view.navigated, (Texts{startPage(), startPage()}));
    EXPECT_EQ(view.pasSize, "10");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.shown[0].text, "These are not files, so they were not added to the list:");
    EXPECT_EQ(boxes.shown[0].details, missing + "\n" + here);
    // Named paths are no Add: the dialog's folder stays unrecorded.
    EXPECT_EQ(ReadLastFolder(), "");
}

// Without a refused path start-up has nothing to report, so the box must not appear empty.
TEST_F(MainPresenterTest, NamedFilesOnlyAreListedWithoutABox)
{
    const std::string a = source("a.pas");
    MainSettings named = settings();
    named.namedPaths = {a};
    MainPresenter starting{view, named};
    starting.FormCreate();
    EXPECT_EQ(view.list, Texts{a});
    EXPECT_TRUE(boxes.shown.empty());
}

// The listed names need no files behind them: clearing works on the list and leaves the disk
// alone.
TEST_F(MainPresenterTest, ClearRemovesEverySelectedEntryAndRefreshes)
{
    started();
    list({"a", "b", "c", "d"});
    // The view erases by position, so it can end with "c" only if the rows are taken out from the
    // highest down: 3, then 1, then 0.
    presenter.lFilesSelect({0, 1, 3});
    presenter.lFilesMove(1);
    presenter.bClearClick();
    EXPECT_EQ(view.list, Texts{"c"});
    EXPECT_EQ(view.navigated.size(), 1u);
    presenter.lFilesSelect({0});
    // With no entry left, both sizes return to "0" and the preview to the start page.
    presenter.bClearClick();
    EXPECT_TRUE(view.list.empty());
    EXPECT_EQ(view.pasSize, "0");
    EXPECT_EQ(view.htmSize, "0");
    EXPECT_EQ(view.navigated.back(), startPage());
}

// Compares the view's rows and mark with the presenter's own, since the two are kept apart and
// must agree after a removal.
TEST_F(MainPresenterTest, AfterARemovalTheViewShowsTheRowsLeftAndTheFocusMarkWhereTheListPutIt)
{
    started();
    const struct {
        const char* label;
        std::vector<int> selected;
        int current;
        Texts left;
        int currentAfter;
    } cases[] = {
        {"the current entry", {1}, 1, {"a", "c", "d"}, 1},
        {"entries before it", {0, 1}, 3, {"c", "d"}, 1},
        {"the last, current", {3}, 3, {"a", "b", "c"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        list({"a", "b", "c", "d"});
        presenter.lFilesSelect(c.selected);
        presenter.lFilesMove(c.current);
        presenter.bClearClick();
        EXPECT_EQ(view.list, c.left);
        EXPECT_EQ(presenter.entries(), c.left);
        EXPECT_EQ(view.current, c.currentAfter);
        EXPECT_EQ(presenter.files().current(), c.currentAfter);
        // Empties the list for the next row of the table. Where two entries are left, position 2
        // is no entry and is ignored, so one selection serves for two rows as well as three.
        presenter.lFilesSelect({0, 1, 2});
        presenter.bClearClick();
        EXPECT_TRUE(view.list.empty());
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// On an empty list the Delete key does nothing at all. With entries, a removal is followed by one
// refresh, while another key causes neither.
TEST_F(MainPresenterTest, OnlyTheDeleteKeyRemovesAndAnEmptyListIsNotEvenRefreshed)
{
    started();
    presenter.lFilesKeyDown(KeyDelete);
    EXPECT_TRUE(view.navigated.empty());
    list({"a", "b"});
    presenter.lFilesSelect({1});
    presenter.lFilesMove(0);
    presenter.lFilesKeyDown(KeyReturn);
    EXPECT_EQ(view.list.size(), 2u);
    EXPECT_TRUE(view.navigated.empty());
    presenter.lFilesKeyDown(KeyDelete);
    EXPECT_EQ(view.list, Texts{"a"});
    EXPECT_EQ(view.navigated.size(), 1u);
}

// Key and menu share one result, so the same three forms are expected twice.
TEST_F(MainPresenterTest, CtrlCAndTheMenuCopyTheCurrentEntryColouredAndAsItsText)
{
    started();
    list({source("a.pas", "x"), source("b.pas")});
    // The second entry is made current without being selected: a copy follows the focus mark, not
    // the selection.
    presenter.lFilesMove(1);
    const ClipboardForms expected{{ClipboardKind::Html, ColouredBeginEnd},
                                  {ClipboardKind::Rtf, ColouredBeginEndRtf},
                                  {ClipboardKind::PlainText, "begin end."}};
    presenter.lFilesKeyDown(KeyC, true);
    presenter.lFilesCopyClick();
    EXPECT_EQ(view.clipboard, (std::vector<ClipboardForms>{expected, expected}));
    EXPECT_EQ(view.calls, (Texts{"clipboard", "clipboard"}));
    EXPECT_TRUE(boxes.shown.empty());
    // The forms are made in memory; a copy writes no page beside the source.
    EXPECT_FALSE(IsExistingFile(folder.file("b.htm")));
}

// Three lines with a comment, whose braces the rich text escapes, and a
// string with a backslash, which it doubles.
TEST_F(MainPresenterTest, EveryFormOfASourceOfSeveralLinesIsWrittenOutWhole)
{
    started();
    // Line ends are CR LF in the source. The plain text keeps them byte for byte and the HTML uses
    // them too, while the rich text marks a line's end with "\par" and a single LF.
    list({source("c.pas", "begin { x }\r\n  s := 'a\\';\r\nend.\r\n")});
    presenter.lFilesCopyClick();
    // The forms are compared in order, with HTML first and plain text last. In the rich text the
    // comment's braces appear as "\{" and "\}", since bare ones would open and close groups, and
    // the string's single backslash appears as two.
    const ClipboardForms expected{
        {ClipboardKind::Html,
         "<PRE>\r\n"
         "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
         "<B><FONT COLOR=\"#000080\">begin</FONT></B> "
         "<I><FONT COLOR=\"#808080\">{ x }</FONT></I>\r\n"
         "  s <FONT COLOR=\"#0000FF\">:=</FONT> <FONT COLOR=\"#800080\">'a\\'</FONT>"
         "<FONT COLOR=\"#0000FF\">;</FONT>\r\n"
         "<B><FONT COLOR=\"#000080\">end</FONT></B><FONT COLOR=\"#0000FF\">.</FONT>\r\n"
         "</FONT>\r\n"
         "</PRE>\r\n"},
        {ClipboardKind::Rtf,
         R"({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil Tahoma;}}
{\colortbl;\red0\green0\blue0;\red255\green255\blue255;\red128\green128\blue128;\red0\green0\blue128;\red0\green0\blue255;\red128\green0\blue128;\red255\green0\blue0;\red0\green128\blue0;}
\viewbksp1{\*\background{\shp{\*\shpinst{\sp{\sn fillColor}{\sv 16777215}}}}}
\pard\plain\f0\fs24\cf1
{\b\cf4 begin} {\i\cf3 \{ x \}}\par
  s {\cf5 :=} {\cf6 'a\\'}{\cf5 ;}\par
{\b\cf4 end}{\cf5 .}\par
}
)"},
        {ClipboardKind::PlainText, "begin { x }\r\n  s := 'a\\';\r\nend.\r\n"}};
    EXPECT_EQ(view.clipboard, std::vector<ClipboardForms>{expected});
}

// Right-clicking a row does not by itself move the mark the copy follows, so opening the menu has
// to do it.
TEST_F(MainPresenterTest, TheMenuOverAnEntryMakesItCurrentSoTheCopyTakesIt)
{
    started();
    const std::string a = source("a.pas", "x");
    WriteFileBytes(folder.file("a.htm"), "<p>");
    list({a, source("b.pas")});
    presenter.lFilesMove(1);
    // Moves the mark from 1 to 0 in the list and in the view, and shows the page of the new entry
    // as a click would.
    EXPECT_TRUE(presenter.lFilesContextMenu(0));
    EXPECT_EQ(presenter.files().current(), 0);
    EXPECT_EQ(view.current, 0);
    EXPECT_EQ(view.navigated, Texts{folder.file("a.htm")});
    presenter.lFilesCopyClick();
    ASSERT_EQ(view.clipboard.size(), 1U);
    // Plain text is the last form. Its "x" is the text of a.pas, so the copy took the entry under
    // the menu and not the one that was current before.
    EXPECT_EQ(view.clipboard.front().back(), (ClipboardForm{ClipboardKind::PlainText, "x"}));
}

TEST_F(MainPresenterTest, TheMenuOverTheCurrentEntryOpensAndChangesNothing)
{
    started();
    list({source("a.pas"), source("b.pas")});
    presenter.lFilesMove(1);
    // A value no presenter would set: if it is still there afterwards, showCurrentEntry was not
    // called. The empty log shows that the page was not loaded again either.
    view.current = -7;
    EXPECT_TRUE(presenter.lFilesContextMenu(1));
    EXPECT_EQ(presenter.files().current(), 1);
    EXPECT_EQ(view.current, -7);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(MainPresenterTest, NoMenuOpensOverNoEntry)
{
    started();
    EXPECT_FALSE(presenter.lFilesContextMenu(0));
    list({source("a.pas"), source("b.pas")});
    presenter.lFilesMove(1);
    // One position before the list and the first one past its two entries. Both are refused, and
    // the current entry stays at 1.
    for (const int position : {-1, 2}) {
        EXPECT_FALSE(presenter.lFilesContextMenu(position)) << position;
        EXPECT_EQ(presenter.files().current(), 1) << position;
    }
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(view.navigated.empty());
}

// Ctrl is needed for the copy but makes no difference to Delete.
TEST_F(MainPresenterTest, CWithoutCtrlCopiesNothingAndCtrlDeleteStillRemoves)
{
    started();
    list({source("a.pas")});
    presenter.lFilesKeyDown(KeyC);
    EXPECT_TRUE(view.clipboard.empty());
    presenter.lFilesSelect({0});
    presenter.lFilesKeyDown(KeyDelete, true);
    EXPECT_TRUE(view.list.empty());
}

// With colouring off there are no token styles to write: the block holds the escaped text, and the
// rich text's colour table shrinks to the text and background colours.
TEST_F(MainPresenterTest, WithoutColouringTheFormsAreThePlainPagesBlockAndDocument)
{
    started();
    // "<" must be escaped in HTML but is an ordinary character in rich text, so it shows which
    // form got which escaping.
    list({source("a.pas", "a<b\r\n")});
    view.colouring = false;
    presenter.lFilesCopyClick();
    const ClipboardForms expected{{ClipboardKind::Html,
                                   "<PRE>\r\n"
                                   "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
                                   "a&lt;b\r\n"
                                   "</FONT>\r\n"
                                   "</PRE>\r\n"},
                                  {ClipboardKind::Rtf,
                                   R"({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil Tahoma;}}
{\colortbl;\red0\green0\blue0;\red255\green255\blue255;}
\viewbksp1{\*\background{\shp{\*\shpinst{\sp{\sn fillColor}{\sv 16777215}}}}}
\pard\plain\f0\fs24\cf1
a<b\par
}
)"},
                                  {ClipboardKind::PlainText, "a<b\r\n"}};
    EXPECT_EQ(view.clipboard, std::vector<ClipboardForms>{expected});
}

// What a copy without colouring adds to a source of one line without its
// line end. The HTML form: the PRE block's frame.
constexpr std::size_t PlainBlockFrame = 73;
// The rich-text form: its head of five lines (34 + 29 + 57 + 78 + 24 bytes),
// then "\par" and LF after the line (5) and the closing brace and LF (2).
constexpr std::size_t PlainRtfFrame = 229;

// Has the same signature as the `message` field of CopyRefusal, so it can be put into a row
// directly.
std::string TooLarge(const std::string& path)
{
    return path
           + " is too large to copy: its formatted text would take more than 16 MB on "
             "the clipboard. Convert it to a page instead.";
}

// One way a copy can be refused: the state to set up and the text of the box it must lead to.
struct CopyRefusal {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Bytes of the one listed source; none: an empty list.
    std::optional<std::size_t> sourceSize;
    // When on, the style is deselected as well, so such a row has no style to colour with.
    bool colouring;
    // The source is listed, then removed from the disk.
    bool removed;
    // The box's text for the source at this path.
    std::string (*message)(const std::string& path);
};

// Joins the presenter's fixture with the table's rows, so each row starts from a new folder, view
// and presenter.
class CopyRefusalTest : public MainPresenterTest,
                        public testing::WithParamInterface<CopyRefusal> { };

TEST_P(CopyRefusalTest, CopyRefusesWithItsMessageAndLeavesTheClipboardAlone)
{
    started();
    const CopyRefusal& c = GetParam();
    // Needed for the message even in a row that lists nothing; there the function ignores it.
    const std::string path = folder.file("big.pas");
    if (c.sourceSize)
        list({source("big.pas", std::string(*c.sourceSize, 'x'))});
    // Comes after the listing, so the entry is in the list and fails only when the copy reads it.
    if (c.removed)
        std::filesystem::remove(path);
    view.colouring = c.colouring;
    if (c.colouring)
        presenter.cbChange(-1);
    presenter.lFilesKeyDown(KeyC, true);
    // Comparing the whole list of texts also proves that a single box was shown.
    EXPECT_EQ(boxes.texts(), Texts{c.message(path)});
    EXPECT_TRUE(view.clipboard.empty());
}

// The limit is passed in two ways: by a source that is over 16 MB alone, and by one about a third
// of that whose forms add up to 16,777,217 bytes. Both have colouring off, so the sizes follow
// from the plain frames.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CopyRefusalTest,
    testing::Values(CopyRefusal{"EmptyList", std::nullopt, false, false,
                                [](const std::string&) {
                                    return std::string(CopyEmptyListMessage);
                                }},
                    CopyRefusal{"NoStyle", 10, true, false,
                                [](const std::string&) { return std::string(NoStyleMessage); }},
                    CopyRefusal{"SourceOverTheLimit", 16 * 1024 * 1024 + 1, false, false, TooLarge},
                    // The text alone fits; the three forms of a source of 5,592,305
                    // bytes come to 3 * 5,592,305 + 73 + 229 = 16 MB and one byte.
                    CopyRefusal{"FormsOverTheLimit", 5'592'305, false, false, TooLarge},
                    CopyRefusal{"Unreadable", 10, false, true,
                                [](const std::string& path) {
                                    return std::string("Cannot open file ")
                                        .append(path)
                                        .append(": No such file or directory");
                                }}),
    [](const testing::TestParamInfo<CopyRefusal>& info) { return std::string(info.param.name); });

// The counterpart of the refusal one byte above: a total of exactly 16 MB is still accepted.
TEST_F(MainPresenterTest, FormsOfSixteenMegabytesAreCopied)
{
    started();
    // Each backslash is two bytes in the rich text ("\\\\"), one in the others:
    // 5,592,304 bytes with two of them come to 5,592,377 + 5,592,535 +
    // 5,592,304 = 16,777,216 bytes.
    std::string text(5'592'304, 'x');
    // Without these, the forms would total 3 * 5,592,304 + 73 + 229 = 16,777,214 bytes, two short
    // of the limit, and one more source byte would add three and overshoot it. Each backslash adds
    // a single byte, so two of them meet the limit exactly.
    text[0] = '\\';
    text[1] = '\\';
    list({source("big.pas", text)});
    // The frame sizes hold only without colouring, which would add markup to the text.
    view.colouring = false;
    presenter.lFilesCopyClick();
    ASSERT_EQ(view.clipboard.size(), 1U);
    const ClipboardForms& forms = view.clipboard.front();
    ASSERT_EQ(forms.size(), 3U);
    EXPECT_EQ(forms[0].bytes.size(), 5'592'304U + PlainBlockFrame);
    EXPECT_EQ(forms[1].bytes.size(), 5'592'304U + 2 + PlainRtfFrame);
    EXPECT_EQ(forms[2].bytes.size(), 5'592'304U);
    EXPECT_EQ(TotalSize(forms), 16U * 1024 * 1024);
    EXPECT_TRUE(boxes.shown.empty());
}

// Moving the mark alone shows nothing; the click handler is what refreshes the preview and the
// sizes.
TEST_F(MainPresenterTest, TheListClickShowsTheCurrentEntrysPageAndBothSizes)
{
    started();
    const std::string unit = source("unit.pas", std::string(1234, 'x'));
    // There is no unit.htm, so the ".html" page is the one found; its 3 bytes are the page size
    // shown.
    WriteFileBytes(folder.file("unit.html"), "<p>");
    list({folder.file("other.pas"), unit});
    presenter.lFilesMove(1);
    presenter.lFilesClick();
    EXPECT_EQ(view.pasSize, "1,234");
    EXPECT_EQ(view.htmSize, "3");
    EXPECT_EQ(view.navigated, Texts{folder.file("unit.html")});

    // This entry was listed without a file being written. A missing source shows as -1 and a
    // missing page as 0, and the preview falls back to the start page.
    presenter.lFilesMove(0);
    presenter.lFilesClick();
    EXPECT_EQ(view.pasSize, "-1");
    EXPECT_EQ(view.htmSize, "0");
    EXPECT_EQ(view.navigated.back(), startPage());
}

// "begin end." as the coloured preview shows it in the built-in style, and
// without colouring.
const ColouredSource BuiltInBeginEnd{
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
    "{\\fonttbl{\\f0\\fnil Tahoma;}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue255;"
    "\\red128\\green128\\blue128;\\red0\\green0\\blue128;\\red0\\green0\\blue255;"
    "\\red128\\green0\\blue128;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\n"
    "\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv 16777215}}}}}\n"
    "\\pard\\plain\\f0\\fs24\\cf1\n"
    "{\\b\\cf4 begin} {\\b\\cf4 end}{\\cf5 .}\\par\n"
    "}\n",
    {255, 255, 255}};
// The whole line is one run of text, and the colour table has two colours instead of eight.
const ColouredSource PlainBeginEnd{
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
    "{\\fonttbl{\\f0\\fnil Tahoma;}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue255;}\n"
    "\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv 16777215}}}}}\n"
    "\\pard\\plain\\f0\\fs24\\cf1\n"
    "begin end.\\par\n"
    "}\n",
    {255, 255, 255}};

// A page this window's run wrote keeps that run's look whatever is chosen
// since; a page written before takes what a run started now would.
TEST_F(MainPresenterTest, TheColouredPreviewTakesTheStyleThePageWasMadeWith)
{
    // Four pages are shown in all: a.htm when the run ends, a.htm again with colouring off, then
    // b.htm with colouring off and on. Both of the first two stay coloured, since the run made
    // that page so; the last two follow the switch.
    started();
    list({source("a.pas"), source("b.pas")});
    // A page written by hand, which no run of this presenter knows about, so its look has to come
    // from the current settings.
    WriteFileBytes(folder.file("b.htm"), "<p>");
    presenter.lFilesMove(0);
    presenter.bConvertClick(false);
    finishRun();
    view.colouring = false;
    presenter.lFilesClick();
    presenter.lFilesMove(1);
    presenter.lFilesClick();
    view.colouring = true;
    presenter.lFilesClick();
    EXPECT_EQ(view.navigated, (Texts{folder.file("a.htm"), folder.file("a.htm"),
                                     folder.file("b.htm"), folder.file("b.htm")}));
    using Shown = std::optional<ColouredSource>;
    EXPECT_EQ(view.colouredSources, (std::vector<Shown>{BuiltInBeginEnd, BuiltInBeginEnd,
                                                        PlainBeginEnd, BuiltInBeginEnd}));
}

// The start page, a page listed itself and a page whose source is gone have
// no source to colour, so a face without an HTML viewer shows their text.
TEST_F(MainPresenterTest, APageWithoutASourceToColourHasNoColouredPreview)
{
    // The records of start-up need no clearing here, because list() clears them below.
    presenter.FormCreate();
    const std::string gone = source("gone.pas");
    WriteFileBytes(folder.file("gone.htm"), "<p>");
    WriteFileBytes(folder.file("index.htm"), "<HTML>");
    list({folder.file("nopage.pas"), folder.file("index.htm"), gone});
    // Removed after the listing, so its page is still found while the source behind it can no
    // longer be read.
    std::filesystem::remove(gone);
    for (int position = 0; position < 3; ++position) {
        presenter.lFilesMove(position);
        presenter.lFilesClick();
    }
    EXPECT_EQ(view.navigated,
              (Texts{startPage(), folder.file("index.htm"), folder.file("gone.htm")}));
    using Shown = std::optional<ColouredSource>;
    // The first two navigations had no function to call. The third had one, which gave an empty
    // result when it could not read the source, so the view can tell "nothing to colour" from
    // "could not be coloured".
    EXPECT_EQ(view.colouredSources,
              (std::vector<Shown>{std::nullopt, std::nullopt, ColouredSource{}}));
}

// The state before a refused Convert and the message it must give; `name` ends the test's name.
struct Refusal {
    const char* name;
    bool entries;
    bool colouring;
    int current;
    std::string message;
};

// Joins the presenter's fixture with the rows of refusals below.
class ConvertRefusalTest : public MainPresenterTest,
                           public testing::WithParamInterface<Refusal> { };

TEST_P(ConvertRefusalTest, ConvertRefusesWithItsMessageAndConvertsNothing)
{
    started();
    const Refusal& c = GetParam();
    if (c.entries)
        list({source("a.pas")});
    // Set explicitly because adding a file has already put the mark on it; -1 takes it away again.
    presenter.lFilesMove(c.current);
    view.colouring = c.colouring;
    if (c.colouring)
        presenter.cbChange(-1);
    presenter.bConvertClick(false);
    EXPECT_EQ(boxes.texts(), Texts{c.message});
    // A refusal comes before the run begins, so the hourglass is not shown even briefly.
    EXPECT_TRUE(view.waitCursor.empty());
    EXPECT_FALSE(IsExistingFile(folder.file("a.htm")));
}

// Each row lacks one thing the others have. Colouring is off where no entry is current, so a
// missing style cannot be the reason there, and the row without a style does have a current entry.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ConvertRefusalTest,
    testing::Values(Refusal{"EmptyList", false, false, -1, EmptyListMessage},
                    Refusal{"NoStyle", true, true, 0, NoStyleMessage},
                    Refusal{"NoCurrentEntry", true, false, -1, NoCurrentEntryMessage}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The order of the calls is the point: controls are disabled before the timer starts and enabled
// after it stops, and the cursor turns back only once the page is shown.
TEST_F(MainPresenterTest, ConvertWritesTheCurrentPageUnderTheHourglassThenShowsIt)
{
    started();
    list({source("a.pas"), source("b.pas")});
    presenter.lFilesMove(1);
    presenter.bConvertClick(false);
    finishRun();
    // Only the current entry is converted, although two are listed.
    EXPECT_FALSE(IsExistingFile(folder.file("a.htm")));
    EXPECT_TRUE(IsExistingFile(folder.file("b.htm")));
    // A run within a second shows no progress.
    EXPECT_EQ(view.calls,
              (Texts{"wait", "disable", "tick on", "tick off", "enable", "navigate", "normal"}));
    EXPECT_EQ(view.navigated, Texts{folder.file("b.htm")});
    EXPECT_TRUE(boxes.shown.empty());

    // Convert All also takes the entry that is not current, so the page missing before is now
    // written.
    presenter.bConvertClick(true);
    finishRun();
    EXPECT_TRUE(IsExistingFile(folder.file("a.htm")));
}

// A run held at its first page by the gate, started with Convert All over
// `count` sources.
class LongRunTest : public MainPresenterTest {
protected:
    // Lists the sources before shutting the gate and starts the run after, so the run is certain
    // to meet a shut gate.
    void startHeld(int count)
    {
        started();
        Texts sources;
        for (int n = 0; n < count; ++n)
            sources.push_back(source(("u" + std::to_string(n) + ".pas").c_str()));
        list(sources);
        gate.shut();
        presenter.bConvertClick(true);
        // Waits until a page has reached the gate; without it a test could cancel or tick before
        // any work had begun. A failed assertion leaves only this helper, not the test that called
        // it.
        ASSERT_TRUE(gate.awaitArrivals(1));
    }
    void TearDown() override
    {
        // A run a failed test left held must be able to end.
        gate.open();
        // Called after the gate is open, because an overriding TearDown replaces the base's and
        // the registry would otherwise stay filled.
        MainPresenterTest::TearDown();
    }
    // Counts the pages on the disk for the listed entries, adding each check as 0 or 1. Tests
    // compare it with how many files reached the gate.
    int pages() const
    {
        int written = 0;
        for (const auto& entry : view.list)
            written += IsExistingFile(PagePath(entry, NativePathSeparators));
        return written;
    }
};

TEST_F(LongRunTest, ProgressShowsOnlyAfterASecondAndOnlyOnAChange)
{
    startHeld(6);
    EXPECT_EQ(view.calls, (Texts{"wait", "disable", "tick on"}));
    EXPECT_EQ(view.disabled,
              (std::set<std::string>{"bAdd", "bClear", "bConvert", "bConvertAll", "cColor", "cb",
                                     "CorelButton1", "CorelButton2", "CorelButton3"}));
    // At exactly the delay nothing is shown yet; one millisecond more is needed. Of the two ticks
    // after that only the first shows progress, since the count is still 0 of 6.
    clock += ProgressDelay;
    presenter.convertTick();
    EXPECT_FALSE(view.progress);
    clock += 1ms;
    presenter.convertTick();
    presenter.convertTick();
    EXPECT_EQ(view.calls, (Texts{"wait", "disable", "tick on", "progress"}));
    EXPECT_EQ(view.progress, (FakeMainView::Progress{"0 of 6 files converted", 0, 6, true}));

    gate.open();
    finishRun();
    EXPECT_EQ(pages(), 6);
    const Texts end{"tick off", "hide progress", "enable", "navigate", "normal"};
    // Only the last five calls are compared: how many progress updates come before them depends on
    // how the ticks fall between the finished files.
    EXPECT_EQ(Texts(view.calls.end() - 5, view.calls.end()), end);
    EXPECT_FALSE(view.progress);
    EXPECT_TRUE(view.disabled.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LongRunTest, CancelLeavesTheFilesNotStartedWithoutPagesAndReportsNothing)
{
    startHeld(6);
    clock += 2s;
    presenter.convertTick();
    presenter.bCancelClick();
    // The box stays up with its count and total unchanged, but can no longer be cancelled.
    EXPECT_EQ(view.progress,
              (FakeMainView::Progress{"Cancelling: finishing the files being converted...", 0, 6,
                                      false}));
    gate.open();
    finishRun();
    // Only the files already started when Cancel came, at most one per job.
    EXPECT_EQ(pages(), static_cast<int>(gate.arrivals()));
    EXPECT_LE(pages(), 2);
    EXPECT_FALSE(view.progress);
    EXPECT_EQ(view.calls.back(), "normal");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LongRunTest, NothingStartsASecondRunOrChangesTheListDuringARun)
{
    startHeld(3);
    // Gives Clear and Delete something to remove, so that an unchanged list shows they were
    // refused and not that they had nothing to do.
    presenter.lFilesSelect({0, 1});
    view.toChoose = {source("new.pas")};
    // Compared after the attempts below: none of them may reach the view, not even for a refresh
    // or a box.
    const Texts callsBefore = view.calls;
    presenter.bConvertClick(false);
    presenter.bAddClick();
    presenter.lFilesDrop({folder.file("new.pas")});
    presenter.bClearClick();
    presenter.lFilesKeyDown(KeyDelete);
    presenter.CorelButton2Click();
    presenter.CorelButton1Click();
    EXPECT_EQ(view.calls, callsBefore);
    EXPECT_EQ(view.list.size(), 3u);
    EXPECT_EQ(view.editorsOpened, 0);
    EXPECT_TRUE(boxes.shown.empty());
    // Looking at the pages goes on.
    presenter.lFilesClick();
    EXPECT_EQ(view.calls.back(), "navigate");
}

TEST_F(LongRunTest, ClosingTheWindowCancelsAndWaitsWithoutAReport)
{
    startHeld(6);
    clock += 2s;
    presenter.convertTick();
    // The files in flight can end only once the window has asked to cancel.
    view.onStopTicking = [this] { gate.open(); };
    // Closing waits for the files in progress, which are held at the gate, and the hook above
    // opens it from inside this call. The timer must therefore be stopped before the wait begins,
    // or the two would wait for each other.
    presenter.FormClose();
    EXPECT_FALSE(presenter.converting());
    EXPECT_LE(pages(), 2);
    // The window is going away, so the controls are not enabled again and no page is shown, unlike
    // at the end of an ordinary run.
    EXPECT_EQ(Texts(view.calls.end() - 3, view.calls.end()),
              (Texts{"tick off", "hide progress", "normal"}));
    EXPECT_TRUE(boxes.shown.empty());
}

// The total decides between "file" and "files", not the number done. Once cancelled, the counts no
// longer appear in the text.
TEST(ProgressText, CountsTheFilesOrSaysWhatACancelWaitsFor)
{
    EXPECT_EQ(ProgressText(0, 1, false), "0 of 1 file converted");
    EXPECT_EQ(ProgressText(3, 120, false), "3 of 120 files converted");
    EXPECT_EQ(ProgressText(3, 120, true), "Cancelling: finishing the files being converted...");
}

TEST_F(MainPresenterTest, AddOpensInTheFolderLastAddedFromAndACancelKeepsIt)
{
    started();
    // No such file exists; the folder is taken from the chosen path alone.
    view.toChoose = {folder.file("a.pas")};
    presenter.bAddClick();
    EXPECT_EQ(RegGetString(HKCU, StyleKeyRoot, "LastFolder"), folder.file(""));
    view.toChoose = {};
    // Two cancels in a row: the first must leave the recorded folder as it was for the second to
    // open there too.
    presenter.bAddClick();
    presenter.bAddClick();
    EXPECT_EQ(view.foldersAsked, (Texts{"", folder.file(""), folder.file("")}));
}

TEST_F(MainPresenterTest, AFailedFileIsReportedAfterTheCursorIsBack)
{
    started();
    // Listed without being written, so the run fails on reading it.
    list({folder.file("missing.pas")});
    presenter.lFilesMove(0);
    presenter.bConvertClick(false);
    finishRun();
    // A failed run goes through the same calls as a successful one, so the controls and the cursor
    // come back in either case.
    EXPECT_EQ(view.calls,
              (Texts{"wait", "disable", "tick on", "tick off", "enable", "navigate", "normal"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes.shown[0].text, "1 file could not be converted.");
    EXPECT_EQ(boxes.shown[0].details.find(folder.file("missing.pas")) != std::string::npos, true);
}

// The choice is written to the registry at once, not when the window closes.
TEST_F(MainPresenterTest, ChoosingAStyleMakesItCurrentAndRecordsIt)
{
    // Styles are stored as a count and a key for each index. A name is enough here; the other
    // fields are left unset.
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
    RegPutString(HKCU, StyleKey(0), "Name", "Default");
    RegPutString(HKCU, StyleKey(1), "Name", "Dark");
    started();
    presenter.cbChange(1);
    EXPECT_EQ(presenter.styleIndex(), 1);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "LastStyle"), 1);
}

TEST_F(MainPresenterTest, DeleteRefusesTheDefaultStyleAndAsksBeforeAnyOther)
{
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
    RegPutString(HKCU, StyleKey(0), "Name", "Default");
    RegPutString(HKCU, StyleKey(1), "Name", "Dark");
    started();
    // "Default", at position 0, is the style start-up selected. It is refused outright, with no
    // question first.
    presenter.CorelButton2Click();
    EXPECT_EQ(boxes.texts(), Texts{DeleteDefaultStyleMessage});

    presenter.cbChange(1);
    // Forgets the refusal, so the next expectation sees the question alone; the recorder answers
    // Yes unless told otherwise.
    boxes.shown.clear();
    presenter.CorelButton2Click();
    EXPECT_EQ(boxes.texts(), Texts{DeleteQuestion});
    // The stored count falls to one, and the selection moves to the remaining style, as position 1
    // no longer exists.
    EXPECT_EQ(view.styleNames, (Texts{"Default"}));
    EXPECT_EQ(view.styleSelected, 0);
    EXPECT_EQ(presenter.styleIndex(), 0);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 1);
}

TEST_F(MainPresenterTest, DeleteAnsweredNoChangesNothing)
{
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
    RegPutString(HKCU, StyleKey(0), "Name", "Default");
    RegPutString(HKCU, StyleKey(1), "Name", "Dark");
    // Takes over from the fixture's recorder until the test ends, so the question is answered No
    // and is found here and not in `boxes`.
    RecordedBoxes no(BoxAnswer::No);
    started();
    presenter.cbChange(1);
    presenter.CorelButton2Click();
    EXPECT_EQ(no.texts(), Texts{DeleteQuestion});
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 2);
    EXPECT_EQ(presenter.styleIndex(), 1);
}

TEST_F(MainPresenterTest, NewAndEditOpenTheEditorInTheirModeAndANewStyleIsListedAndCurrent)
{
    started();
    // Stores a style only in the new mode, so the first opening, for an edit, changes nothing and
    // the second adds exactly one.
    view.editor = [](StyleEditorHost& host) {
        if (host.isNewStyle())
            host.storeStyle(StyleFields{"Mine", "Tahoma", 3}, StyleEditorState());
    };
    presenter.CorelButton3Click();
    EXPECT_EQ(view.editorsOpened, 1);
    EXPECT_FALSE(view.editorSawNewStyle);
    presenter.CorelButton1Click();
    EXPECT_EQ(view.editorsOpened, 2);
    EXPECT_TRUE(view.editorSawNewStyle);
    // The new style is appended after the existing one, then selected and recorded as the last
    // used, so a next start would begin with it.
    EXPECT_EQ(view.styleNames, (Texts{"Default", "Mine"}));
    EXPECT_EQ(view.styleSelected, 1);
    EXPECT_EQ(presenter.styleIndex(), 1);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "LastStyle"), 1);
}

TEST_F(MainPresenterTest, EditWithoutASelectedStyleIsRefused)
{
    started();
    // Start-up has selected a style, so it must be deselected first.
    presenter.cbChange(-1);
    presenter.CorelButton3Click();
    EXPECT_EQ(boxes.texts(), Texts{EditWithoutSelectionMessage});
    EXPECT_EQ(view.editorsOpened, 0);
    // The refusal comes before the editor opens and leaves the presenter out of the new-style
    // mode.
    EXPECT_FALSE(presenter.isNewStyle());
}

// The count of two shows that nothing is remembered from the first opening that would block the
// second.
TEST_F(MainPresenterTest, AboutOpensTheAboutBoxEachTime)
{
    started();
    presenter.CorelButton4Click();
    presenter.CorelButton4Click();
    EXPECT_EQ(view.aboutBoxesOpened, 2);
}

} // namespace
} // namespace lanterna::test
