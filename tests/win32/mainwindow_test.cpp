// The main window under Wine: start-up, the file list, Convert and Convert
// All, and the preview, driven with the messages the user's clicks and keys
// send.
#include "common/copiedforms.h"
#include "fixture.h"

#include "shell/convertaction.h"
#include "shell/filelist.h"
#include "styles/stylefile.h"
#include "support/paths.h"
#include "win32/preview.h"
#include "win32/progress.h"

#include <commctrl.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <optional>

namespace lanterna::test {
namespace {

using MainWindow = Win32WindowTest;

// Drives the window through the messages that clicks, keys, drops and menus produce, then reads
// back its controls, the registry, the clipboard and the pages written. The fixture answers the
// dialogs: a test puts paths in `chosen` before it clicks Add, and finds the message boxes in
// `boxes` afterwards. Conversions run while messages are pumped, so a test waits for their end
// before it looks at a page. The gate and the settable clock let the slow run be stopped and timed
// without real waiting.
std::string LabelText(HWND label)
{
    return win32::WindowText(label);
}

// What Explorer hands a window when files are dropped on it.
HGLOBAL DropOf(const std::vector<std::string>& paths)
{
    std::string names;
    for (const auto& path : paths)
        names += path + '\0';
    // Each name ends in a NUL and one more ends the list: a and b become a, NUL, b, NUL, NUL.
    names += '\0';
    // GHND zeroes the block, which leaves fWide at 0, so the names are read as ANSI. Nothing here
    // frees the memory: that falls to the receiver of WM_DROPFILES, through DragFinish.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(memory);
    return memory;
}

TEST_F(MainWindow, FirstRunStoresTheBuiltInStyleAndShowsTheStartPage)
{
    // SetUp has removed the style key, so the window finds no stored styles.
    Open();
    EXPECT_EQ(Stored("Styles"), 1);
    EXPECT_EQ(Stored("LastStyle"), 0);
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Name"), "Default");
    EXPECT_EQ(StyleNames(), std::vector<std::string>{"Default"});
    EXPECT_EQ(SelectedStyle(), 0);
    EXPECT_EQ(window->styleIndex(), 0);
    const std::string startPage = window->startPagePath();
    EXPECT_TRUE(std::filesystem::is_regular_file(startPage));
    EXPECT_EQ(window->preview().address(), "file:///" + startPage);
    EXPECT_EQ(LabelText(Control("lPasSize")), "0");
    EXPECT_EQ(LabelText(Control("lHtmSize")), "0");
    EXPECT_EQ(SendMessageA(Control("cColor"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(win32::WindowText(window->hwnd()), "Lanterna by Vestrand");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindow, PreviewShowsThePageOrItsTextWhereNoViewerExists)
{
    Open();
    const win32::Preview& preview = window->preview();
    if (!preview.showsText())
        GTEST_SUCCEED() << "the WebBrowser control navigated to " << preview.address();
    else {
        EXPECT_EQ(win32::WindowText(preview.note()), win32::PreviewNote);
        const std::string shown = win32::WindowText(preview.textField());
        EXPECT_EQ(shown, win32::PageTextShown(window->startPagePath()));
        EXPECT_NE(shown.find("<HTML>"), std::string::npos) << shown.substr(0, 200);
    }
}

TEST_F(MainWindow, AddAppendsNewFilesOnlyWithTheDialogsFilters)
{
    Open();
    const std::string a = Source("a.pas");
    const std::string b = Source("b.pas");
    chosen = {a, b};
    Click("bAdd");
    // A.PAS is a.pas in another case and must not be listed twice; only c.dpr is new.
    chosen = {folder.file("A.PAS"), Source("c.dpr")};
    PressAlt('D', [&] { return filtersSeen.size() == 2; });
    EXPECT_EQ(window->entries(), (std::vector<std::string>{a, b, folder.file("c.dpr")}));
    EXPECT_EQ(filtersSeen.front(), OpenDialogFilters(true));
    using namespace std::string_literals;
    // The s suffix keeps the NULs inside the literal, where a plain C string would end at the
    // first one. Captions and patterns alternate, each with its NUL, and an extra NUL closes the
    // list.
    EXPECT_EQ(win32::FilterText(filtersSeen.front()),
              "Pascal Files\0*.pas\0Delphi Project Files\0*.dpr\0"
              "Other Pascal Sources\0*.pp;*.lpr;*.dpk;*.inc\0All Files\0*.*\0\0"s);
    // Each source holds "begin end." and a line end, 12 bytes, so the label gives the size of one
    // entry and not the 36 of all three.
    EXPECT_EQ(LabelText(Control("lPasSize")), "12");
}

TEST_F(MainWindow, EnterOnAFocusedButtonPressesIt)
{
    Open();
    SetFocus(Control("bAdd"));
    // Posted rather than sent, so that the key passes through the program's message loop, which
    // PumpUntil runs.
    PostMessageA(Control("bAdd"), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(win32::PumpUntil([&] { return filtersSeen.size() == 1; }));
}

TEST_F(MainWindow, ALongPathShowsWholeAsTheTipOfItsRow)
{
    Open();
    // The file is never written: the path is listed as the dialog gave it.
    const std::string deep = folder.file(std::string(120, 'd') + ".pas");
    chosen = {deep};
    Click("bAdd");
    HWND list = Control("lFiles");
    // Rows are 16 pixels high, so y 8 is the middle of the first row, while y 70 lies below the
    // only row but still inside the list.
    POINT inRow{30, 8};
    ClientToScreen(list, &inRow);
    SetCursorPos(inRow.x, inRow.y);
    EXPECT_EQ(win32::RowUnderMouse(list), deep);
    POINT belowRows{30, 70};
    ClientToScreen(list, &belowRows);
    SetCursorPos(belowRows.x, belowRows.y);
    EXPECT_EQ(win32::RowUnderMouse(list), "");
}

TEST_F(MainWindow, AddStartsInTheFolderLastUsedAlsoAfterARestart)
{
    Open();
    chosen = {Source("a.pas")};
    Click("bAdd");
    chosen.clear();
    Click("bAdd");
    // Open builds a new window while the registry stays as it was, so the third Add can only know
    // the folder from what was kept between runs.
    Open();
    Click("bAdd");
    ASSERT_EQ(foldersSeen.size(), 3U);
    const std::string used(FolderPart(folder.file("a.pas"), NativePathSeparators));
    EXPECT_EQ(foldersSeen[1], used);
    EXPECT_EQ(foldersSeen[2], used);
}

TEST_F(MainWindow, CancelledAddStillRefreshes)
{
    Open();
    // `chosen` is empty, which is how the fixture plays a cancelled dialog.
    Click("bAdd");
    EXPECT_EQ(filtersSeen.size(), 1U);
    EXPECT_TRUE(window->entries().empty());
    EXPECT_EQ(window->preview().address(), "file:///" + window->startPagePath());
}

TEST_F(MainWindow, ConvertWritesTheCurrentEntrysPageAndShowsIt)
{
    Open();
    chosen = {Source("a.pas"), Source("b.pas", "{ note } begin end.\r\n")};
    Click("bAdd");
    // Makes b.pas current; the missing a.htm below then shows that Convert leaves the other entry
    // alone.
    ClickEntry(1);
    Convert("bConvert");
    const std::string page = folder.file("b.htm");
    ASSERT_TRUE(std::filesystem::is_regular_file(page));
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.htm")));
    const std::string html = ReadFileBytes(page);
    EXPECT_NE(html.find("<I><FONT COLOR=\"#808080\">{ note }</FONT></I>"), std::string::npos)
        << html;
    EXPECT_EQ(window->preview().address(), "file:///" + page);
    EXPECT_EQ(LabelText(Control("lHtmSize")),
              SizeText(static_cast<std::int64_t>(html.size()), ","));
    EXPECT_FALSE(win32::WaitCursorShown());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindow, ConvertingThePageShownAgainKeepsItsScrollPlace)
{
    Open();
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "x := " + std::to_string(i) + ";\r\n";
    chosen = {Source("long.pas", lines)};
    Click("bAdd");
    Convert("bConvert");
    HWND text = window->preview().textField();
    ASSERT_NE(text, nullptr) << "this check needs the text preview";
    // A rich-text field scrolls by the lines of its own font, shorter than
    // the document's: 60 of them pass more than 30 of the page's.
    SendMessageA(text, EM_LINESCROLL, 0, 60);
    // The place is read back instead of assuming 60, as the field decides how far it really
    // scrolls.
    const LRESULT place = SendMessageA(text, EM_GETFIRSTVISIBLELINE, 0, 0);
    ASSERT_GT(place, 30);
    Convert("bConvert");
    // The same handle is asked again, so the field itself must also outlive the second conversion.
    EXPECT_EQ(SendMessageA(text, EM_GETFIRSTVISIBLELINE, 0, 0), place);
}

TEST_F(MainWindow, ConvertAllByItsAcceleratorReportsTheFileThatFailed)
{
    Open();
    // Never written, and placed between two good files, so c.htm shows that the run goes on after
    // a failure.
    const std::string missing = folder.file("gone.pas");
    chosen = {Source("a.pas"), missing, Source("c.pas")};
    Click("bAdd");
    PressAlt('A', [&] { return !boxes.empty(); });
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("a.htm")));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("c.htm")));
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].title, "Lanterna !!");
    EXPECT_EQ(boxes[0].text, "1 file could not be converted.");
    EXPECT_NE(boxes[0].details.find(missing), std::string::npos) << boxes[0].details;
}

TEST_F(MainWindow, ASlowConvertAllShowsItsProgressAndCancelLeavesTheRestWithoutPages)
{
    Open();
    for (int n = 0; n < 8; ++n)
        chosen.push_back(Source("u" + std::to_string(n) + ".pas"));
    Click("bAdd");
    // Shut before the click, so every page that asks for its time stamp is held and the run cannot
    // end early.
    gate.shut();
    Click("bConvertAll");
    ASSERT_TRUE(win32::PumpUntil([&] { return gate.arrivals() >= 1; }));
    for (const char* name : ControlsOffDuringRun)
        EXPECT_FALSE(IsWindowEnabled(Control(name))) << name;
    EXPECT_TRUE(win32::WaitCursorShown());
    // The clock has not moved since the run began, so the delay before the progress window is not
    // over yet.
    EXPECT_EQ(window->progressWindow(), nullptr);

    // One millisecond past the delay on the test's own clock; no real time has to pass.
    clock += ProgressDelay + std::chrono::milliseconds(1);
    const auto shown = [&] {
        return window->progressWindow() && IsWindowVisible(window->progressWindow()->hwnd());
    };
    ASSERT_TRUE(win32::PumpUntil(shown));
    win32::TfProgress& progress = *window->progressWindow();
    EXPECT_EQ(LabelText(progress.control("lProgress")), "0 of 8 files converted");
    // With FALSE the message returns the upper limit of the range, here the number of files.
    EXPECT_EQ(SendMessageA(progress.control("pbProgress"), PBM_GETRANGE, FALSE, 0), 8);
    Click(progress, "bCancel");
    EXPECT_FALSE(IsWindowEnabled(progress.control("bCancel")));
    EXPECT_EQ(LabelText(progress.control("lProgress")),
              "Cancelling: finishing the files being converted...");

    // The held pages can finish only now; waiting for the end of the run with the gate shut would
    // not succeed.
    gate.open();
    ASSERT_TRUE(win32::PumpUntil([&] { return !window->converting(); }));
    // The reference is still used after the run, so the progress window must be hidden then, not
    // destroyed.
    EXPECT_FALSE(IsWindowVisible(progress.hwnd()));
    int pages = 0;
    for (const auto& source : chosen)
        pages += std::filesystem::exists(PagePath(source, NativePathSeparators));
    // Each page that reached the gate is written even after Cancel, and no other is begun. The
    // fixture allows two jobs, so at most two of the eight sources get a page.
    EXPECT_EQ(pages, static_cast<int>(gate.arrivals()));
    EXPECT_LE(pages, 2);
    for (const char* name : ControlsOffDuringRun)
        EXPECT_TRUE(IsWindowEnabled(Control(name))) << name;
    EXPECT_FALSE(win32::WaitCursorShown());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindow, ConvertWithAnEmptyListShowsTheErrorBox)
{
    Open();
    PressAlt('C', [&] { return !boxes.empty(); });
    EXPECT_EQ(boxes.at(0).kind, BoxKind::Error);
    EXPECT_EQ(boxes.at(0).text, EmptyListMessage);
}

TEST_F(MainWindow, PlainConvertWritesTahomaBlackOnWhite)
{
    Open();
    chosen = {Source("a.pas")};
    Click("bAdd");
    // The box starts checked, so one click turns colours off.
    Click("cColor");
    Convert("bConvert");
    const std::string html = ReadFileBytes(folder.file("a.htm"));
    EXPECT_NE(html.find("Tahoma"), std::string::npos) << html;
    // In colour, the built-in style writes begin and end in bold, so a B tag would show that the
    // style was still applied.
    EXPECT_EQ(html.find("<B>"), std::string::npos) << html;
}

TEST_F(MainWindow, ClearAndTheDeleteKeyRemoveTheSelectedEntries)
{
    Open();
    const std::string a = Source("a.pas");
    const std::string b = Source("b.pas");
    const std::string c = Source("c.pas");
    chosen = {a, b, c};
    Click("bAdd");
    ClickEntry(0);
    ClickEntry(2, true);
    PressAlt('F', [&] { return window->entries().size() == 1; });
    EXPECT_EQ(window->entries(), std::vector<std::string>{b});
    // The entry left has moved up to position 0 and must be selected anew before Delete can remove
    // it.
    ClickEntry(0);
    PostMessageA(Control("lFiles"), WM_KEYDOWN, VK_DELETE, 1);
    ASSERT_TRUE(win32::PumpUntil([&] { return window->entries().empty(); }));
    EXPECT_EQ(LabelText(Control("lPasSize")), "0");
    EXPECT_EQ(window->preview().address(), "file:///" + window->startPagePath());
}

// The clipboard's bytes in `format` up to their NUL; nothing when absent.
std::optional<std::string> ClipboardBytes(HWND owner, UINT format)
{
    // A clipboard that cannot be opened gives the same empty answer as a format that is not there.
    if (!OpenClipboard(owner))
        return std::nullopt;
    std::optional<std::string> bytes;
    if (HANDLE data = GetClipboardData(format)) {
        const auto* text = static_cast<const char*>(GlobalLock(data));
        // The block may be larger than its text, so the search for the NUL stops at the block's
        // size. The bytes are copied before the unlock because the handle stays the clipboard's.
        bytes = std::string(text, strnlen(text, GlobalSize(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
}

// WM_KEYDOWN for `key` to `target` while the thread's keyboard state has
// Ctrl held, as GetKeyState then reports it.
void SendWithCtrl(HWND target, WPARAM key)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE ctrl = keys[VK_CONTROL];
    // The high bit marks a key as down. The message is sent, not posted, so its handler runs
    // before the old state is put back below.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(target, WM_KEYDOWN, key, 1);
    keys[VK_CONTROL] = ctrl;
    SetKeyboardState(keys);
}

TEST_F(MainWindow, CtrlCPutsTheCurrentEntryAsHtmlFormatAsRichTextFormatAndAsText)
{
    Open();
    chosen = {Source("a.pas", "a := 1;\r\n"), Source("b.pas")};
    Click("bAdd");
    ClickEntry(1);
    // Emptied first, so that anything found later was put there by the window.
    ASSERT_TRUE(OpenClipboard(window->hwnd()));
    EmptyClipboard();
    CloseClipboard();
    HWND list = Control("lFiles");
    // C without Ctrl must leave the clipboard empty.
    SendMessageA(list, WM_KEYDOWN, 'C', 1);
    EXPECT_EQ(ClipboardBytes(window->hwnd(), CF_TEXT), std::nullopt);

    SendWithCtrl(list, 'C');
    EXPECT_EQ(ClipboardBytes(window->hwnd(), CF_TEXT), "begin end.\r\n");
    // The offsets count bytes from the start of the text. The five header lines take 13 + 22 + 20
    // + 26 + 24 = 105, where the HTML starts; 14 for the body line and 20 for the marker give 139.
    // The fragment's 184 bytes end at 323, and the last 36 bring the end to 359.
    EXPECT_EQ(
        ClipboardBytes(window->hwnd(), RegisterClipboardFormatA("HTML Format")),
        "Version:0.9\r\n"
        "StartHTML:0000000105\r\n"
        "EndHTML:0000000359\r\n"
        "StartFragment:0000000139\r\n"
        "EndFragment:0000000323\r\n"
        "<html><body>\r\n"
        "<!--StartFragment-->"
        "<PRE>\r\n"
        "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
        "<B><FONT COLOR=\"#000080\">begin</FONT></B> <B><FONT COLOR=\"#000080\">end</FONT></B>"
        "<FONT COLOR=\"#0000FF\">.</FONT>\r\n"
        "</FONT>\r\n"
        "</PRE>\r\n"
        "<!--EndFragment-->\r\n"
        "</body></html>\r\n");
    EXPECT_EQ(ClipboardBytes(window->hwnd(), RegisterClipboardFormatA("Rich Text Format")),
              ColouredBeginEndRtf);
    EXPECT_TRUE(boxes.empty());
}

// Where the user right-clicks: on the screen, over the middle of `row`, or
// below the last one.
LPARAM ScreenPointOver(HWND list, int row)
{
    RECT place{};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&place));
    const int height = place.bottom - place.top;
    // Counted from the first row's rectangle, so it also works for a row that does not exist: with
    // rows of 16 pixels, row 2 gives a point 40 below the top of the list.
    POINT point{place.left + 5, place.top + row * height + height / 2};
    ClientToScreen(list, &point);
    return MAKELPARAM(point.x, point.y);
}

int Caret(HWND list)
{
    // Several entries can be selected at once, so the current one is told by the caret, not by the
    // selection.
    return static_cast<int>(SendMessageA(list, LB_GETCARETINDEX, 0, 0));
}

// Starts each menu test with two entries listed, the second current, the clipboard empty and the
// copy item set as the user's pick. The base SetUp has to come first, as it installs the
// responders that the window opened here relies on. A test then sends WM_CONTEXTMENU to the list
// and checks the menu, the caret and the clipboard.
class ContextMenu : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Open();
        chosen = {Source("a.pas", "a := 1;\r\n"), Source("b.pas")};
        Click("bAdd");
        ClickEntry(1);
        ASSERT_TRUE(OpenClipboard(window->hwnd()));
        EmptyClipboard();
        CloseClipboard();
        list = Control("lFiles");
        menuPick = "Copy as formatted text";
    }
    HWND list = nullptr;
};

TEST_F(ContextMenu, ARightClickOnAnotherEntryMakesItCurrentAndTheItemCopiesIt)
{
    SendMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), ScreenPointOver(list, 0));
    ASSERT_EQ(menusShown.size(), 1U);
    EXPECT_EQ(menusShown[0].captions, std::vector<std::string>{"Copy as formatted text"});
    EXPECT_EQ(MAKELPARAM(menusShown[0].screen.x, menusShown[0].screen.y), ScreenPointOver(list, 0));
    EXPECT_EQ(Caret(list), 0);
    // The text of a.pas, not of b.pas which SetUp made current: the click moves the caret before
    // the copy is made.
    EXPECT_EQ(ClipboardBytes(window->hwnd(), CF_TEXT), "a := 1;\r\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ContextMenu, TheMenuClosedWithoutAPickCopiesNothing)
{
    // An empty pick matches no caption, so the fixture returns command 0, as when a menu is
    // dismissed.
    menuPick.clear();
    SendMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), ScreenPointOver(list, 1));
    EXPECT_EQ(menusShown.size(), 1U);
    EXPECT_EQ(Caret(list), 1);
    EXPECT_EQ(ClipboardBytes(window->hwnd(), CF_TEXT), std::nullopt);
}

TEST_F(ContextMenu, NoMenuOpensBelowTheLastEntry)
{
    // Two entries fill rows 0 and 1, so row 2 is the empty space just below them.
    SendMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), ScreenPointOver(list, 2));
    EXPECT_TRUE(menusShown.empty());
    EXPECT_EQ(Caret(list), 1);
    EXPECT_EQ(ClipboardBytes(window->hwnd(), CF_TEXT), std::nullopt);
}

// Shift+F10 and the menu key send -1, -1: the menu opens under the current row.
TEST_F(ContextMenu, FromTheKeyboardTheMenuOpensUnderTheCurrentEntry)
{
    SendMessageA(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
    ASSERT_EQ(menusShown.size(), 1U);
    RECT row{};
    // Row 1 is the one SetUp made current; its lower left corner is where the menu should open.
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    POINT under{row.left, row.bottom};
    ClientToScreen(list, &under);
    EXPECT_EQ(menusShown[0].screen.x, under.x);
    EXPECT_EQ(menusShown[0].screen.y, under.y);
    EXPECT_EQ(Caret(list), 1);
    EXPECT_EQ(ClipboardBytes(window->hwnd(), CF_TEXT), "begin end.\r\n");
}

TEST_F(MainWindow, FilesDroppedFromExplorerAreAdded)
{
    Open();
    const std::string a = Source("a.pas");
    const std::string b = Source("notes.txt");
    // SendMessage returns once the drop is handled, so the entries can be read at once. The .txt
    // file shows that drops are not limited to Pascal extensions.
    SendMessageA(Control("lFiles"), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({a, b})), 0);
    EXPECT_EQ(window->entries(), (std::vector<std::string>{a, b}));
}

TEST_F(MainWindow, StyleFilesDroppedOnTheStyleListAreImportedAndShownSelected)
{
    Open();
    Style style = BuiltInStyle();
    style.name = "Mine";
    const std::string file = Source("mine.style", StyleFileText(style));
    SendMessageA(Control("cb"), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({file})), 0);
    // The first run stored Default at index 0, so the import lands at index 1 and the stored count
    // becomes 2.
    EXPECT_EQ(StyleNames(), (std::vector<std::string>{"Default", "Mine"}));
    EXPECT_EQ(SelectedStyle(), 1);
    EXPECT_EQ(window->styleIndex(), 1);
    EXPECT_EQ(Stored("Styles"), 2);
}

} // namespace
} // namespace lanterna::test
