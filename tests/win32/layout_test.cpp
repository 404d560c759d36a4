// The main window's layout under Wine: places from the table, the tab order,
// the fonts, and what follows the window's size.
#include "fixture.h"

#include "shell/mainlayout.h"

#include <commctrl.h>

namespace lanterna::test {
namespace {

using Layout = Win32WindowTest;

// Compares the live window with the layout tables, asking Windows itself for places, fonts, tab
// order and the loaded control library. Each test opens its own window and measures it in client
// coordinates through PlaceInClient. Fixed pixel numbers hold for a screen at 96 dpi.
RECT PlaceInClient(HWND window, HWND control)
{
    RECT place;
    GetWindowRect(control, &place);
    // The RECT is passed as two points, so both corners move from screen to client coordinates in
    // one call.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::string FaceOf(HWND control)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    LOGFONTA description{};
    GetObjectA(font, sizeof description, &description);
    return description.lfFaceName;
}

TEST_F(Layout, TheWindowsUseVersion6OfTheCommonControls)
{
    Open();
    // Version 6 is the side-by-side assembly the manifest asks for; without
    // it the system's folder gives version 5.
    HMODULE controls = GetModuleHandleA("comctl32.dll");
    ASSERT_NE(controls, nullptr);
    char path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(controls, path, sizeof path), 0U);
    CharLowerA(path);
    // The folder of a side-by-side assembly is named after its name, key token and version, so
    // this part of the path accepts each 6.0 build. The search is case-sensitive, hence the
    // lowering above.
    EXPECT_NE(std::string(path).find("_microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
              std::string::npos)
        << path;
}

TEST_F(Layout, ControlsSitAtTheirPlacesWithTheirFonts)
{
    Open();
    for (const char* name :
         {"bAdd", "bClear", "bConvert", "bConvertAll", "CorelButton4", "lFiles", "GroupBox1",
          "cColor", "CorelButton1", "CorelButton3", "CorelButton2"}) {
        const ControlSpec& row = MainControl(name);
        // The position needs the whole table as well as the row, while width and height are
        // compared with the row's own numbers below.
        const RECT expected = win32::WindowPlace(MainControls, row);
        const RECT place = PlaceInClient(window->hwnd(), Control(name));
        EXPECT_EQ(place.left, expected.left) << name;
        EXPECT_EQ(place.top, expected.top) << name;
        EXPECT_EQ(place.right - place.left, row.place.width) << name;
        EXPECT_EQ(place.bottom - place.top, row.place.height) << name;
        EXPECT_EQ(win32::WindowText(Control(name)), row.text) << name;
    }
    EXPECT_EQ(FaceOf(Control("bAdd")), "Tahoma");
    EXPECT_EQ(FaceOf(Control("bConvert")), "MS Sans Serif");
    EXPECT_EQ(FaceOf(Control("cColor")), "Tahoma") << "members take the group box's font";
    EXPECT_EQ(SendMessageA(Control("lFiles"), LB_GETITEMHEIGHT, 0, 0), 16);
}

TEST_F(Layout, TabFollowsTheTableAndSkipsThePreview)
{
    Open();
    std::vector<std::string> order;
    HWND first = Control(MainTabOrder.front());
    HWND at = first;
    // GetNextDlgTabItem wraps round after the last control, so coming back to the first ends the
    // walk. The limit of 20 ends it too when the first is never reached again.
    do {
        // Control ids count up from FirstControlId in table order, so the difference is the row's
        // index.
        order.push_back(
            MainControls[static_cast<std::size_t>(GetDlgCtrlID(at) - win32::FirstControlId)].name);
        at = GetNextDlgTabItem(window->hwnd(), at, FALSE);
    } while (at && at != first && order.size() < 20);
    EXPECT_EQ(order, std::vector<std::string>(MainTabOrder.begin(), MainTabOrder.end()));
}

TEST_F(Layout, ResizingMovesOnlyTheAboutButtonAndStretchesThePreview)
{
    Open();
    MINMAXINFO limits{};
    SendMessageA(window->hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 540);
    EXPECT_EQ(limits.ptMinTrackSize.y, 400);
    // Larger than the minimum in both directions, so whatever follows the right or bottom edge has
    // to move.
    SetWindowPos(window->hwnd(), nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    GetClientRect(window->hwnd(), &client);
    const RECT about = PlaceInClient(window->hwnd(), Control("CorelButton4"));
    EXPECT_EQ(client.right - about.right, 12);
    const RECT add = PlaceInClient(window->hwnd(), Control("bAdd"));
    EXPECT_EQ(add.left, 8);
    EXPECT_EQ(add.top, 10);
    // The text field is measured only when the preview shows text; otherwise the stretching goes
    // unchecked here.
    const HWND shown = window->preview().showsText() ? window->preview().textField() : nullptr;
    if (shown) {
        const RECT preview = PlaceInClient(window->hwnd(), shown);
        EXPECT_EQ(client.right - preview.right, 12);
        EXPECT_EQ(client.bottom - preview.bottom, 12);
    }
}

} // namespace
} // namespace lanterna::test
