// The main window at the screen's DPI under Wine: places, sizes and fonts of
// the layout tables scaled from 96 dpi, and laid out again when the window
// moves to a monitor of another DPI. Each DPI of the system runs in a child
// process of its own, since Wine reads it when a process starts.
#include "fixture.h"

#include "shell/mainlayout.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

using Dpi = Win32WindowTest;

// Where a control sits in the client area, and how big it is.
struct Sitting {
    const char* name;
    RECT place; // left, top, right, bottom
};

struct AtDpi {
    int dpi;
    SIZE outer; // the window's outer size when it opens
    std::vector<Sitting> controls;
    LONG fontHeight;   // Tahoma's, 11 pixels at 96 dpi
    LRESULT rowHeight; // the file list's, 16 pixels at 96 dpi
};

const std::vector<AtDpi>& Expected()
{
    static const std::vector<AtDpi> expected{
        {96,
         {540, 400},
         {{"bAdd", {8, 10, 83, 33}}, {"lFiles", {8, 56, 345, 137}}, {"cColor", {360, 59, 513, 76}}},
         -11,
         16},
        {144,
         {810, 600},
         {{"bAdd", {12, 15, 125, 50}},
          {"lFiles", {12, 84, 518, 206}},
          {"cColor", {540, 89, 770, 114}}},
         -17,
         24},
        {192,
         {1080, 800},
         {{"bAdd", {16, 20, 166, 66}},
          {"lFiles", {16, 112, 690, 274}},
          {"cColor", {720, 118, 1026, 152}}},
         -22,
         32},
    };
    return expected;
}

const AtDpi& ExpectedAt(int dpi)
{
    for (const AtDpi& at : Expected()) {
        if (at.dpi == dpi)
            return at;
    }
    throw std::out_of_range("No expected layout at this DPI");
}

RECT PlaceInClient(HWND window, HWND control)
{
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LONG FontHeightOf(HWND control)
{
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font.lfHeight;
}

void ExpectControlsAt(const win32::Form& form, const AtDpi& at)
{
    for (const Sitting& control : at.controls) {
        const RECT place = PlaceInClient(form.hwnd(), form.control(control.name));
        EXPECT_EQ(place.left, control.place.left) << control.name << " at " << at.dpi;
        EXPECT_EQ(place.top, control.place.top) << control.name << " at " << at.dpi;
        EXPECT_EQ(place.right, control.place.right) << control.name << " at " << at.dpi;
        EXPECT_EQ(place.bottom, control.place.bottom) << control.name << " at " << at.dpi;
    }
    HWND add = form.control("bAdd");
    EXPECT_EQ(FontHeightOf(add), at.fontHeight) << at.dpi;
    EXPECT_EQ(SendMessageA(form.control("lFiles"), LB_GETITEMHEIGHT, 0, 0), at.rowHeight) << at.dpi;
}

// Runs `command` with its output into `output` (none when empty); its exit code.
DWORD Run(std::string command, const std::string& output = "")
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE file = output.empty() ? INVALID_HANDLE_VALUE
                                 : CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                               &inherited, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA start{};
    start.cb = sizeof start;
    if (file != INVALID_HANDLE_VALUE) {
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdOutput = file;
        start.hStdError = file;
    }
    PROCESS_INFORMATION process{};
    DWORD code = 255;
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                       &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return code;
}

// Runs this program's test `filter` in a child process with LogPixels set
// to `dpi` in the prefix's own registry. The child's report goes to a file,
// so that its summary never stands for this process's.
void RunWithSystemDpi(int dpi, const std::string& filter)
{
    // reg.exe sees the real registry, not this process's private one.
    const std::string key = "\"HKCU\\Control Panel\\Desktop\" /v LogPixels";
    ASSERT_EQ(Run("reg add " + key + " /t REG_DWORD /d " + std::to_string(dpi) + " /f"), 0U);
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    SetEnvironmentVariableA("LANTERNA_TEST_DPI", std::to_string(dpi).c_str());
    const TempDir reports;
    const std::string report = reports.file("report.txt");
    const DWORD code = Run("\"" + std::string(self)
                               + "\" --gtest_also_run_disabled_tests --gtest_filter=" + filter,
                           report);
    SetEnvironmentVariableA("LANTERNA_TEST_DPI", nullptr);
    Run("reg delete " + key + " /f");
    EXPECT_EQ(code, 0U) << "at " << dpi << " dpi:\n" << ReadFileBytes(report);
}

TEST_F(Dpi, TheWindowOpensScaledToTheSystemsDpi)
{
    for (const int dpi : {144, 192})
        RunWithSystemDpi(dpi, "Dpi.DISABLED_AtTheSystemsDpi");
}

// Run by the test above, in a process started at the DPI it names.
TEST_F(Dpi, DISABLED_AtTheSystemsDpi)
{
    const char* wanted = std::getenv("LANTERNA_TEST_DPI");
    ASSERT_NE(wanted, nullptr) << "run by TheWindowOpensScaledToTheSystemsDpi";
    const AtDpi& at = ExpectedAt(std::atoi(wanted));
    Open();
    ASSERT_EQ(window->dpi(), at.dpi);
    RECT outer;
    GetWindowRect(window->hwnd(), &outer);
    EXPECT_EQ(outer.right - outer.left, at.outer.cx);
    EXPECT_EQ(outer.bottom - outer.top, at.outer.cy);
    ExpectControlsAt(*window, at);
}

TEST_F(Dpi, AtTheBaseDpiEveryPixelIsTheTables)
{
    Open();
    ASSERT_EQ(window->dpi(), 96);
    ExpectControlsAt(*window, ExpectedAt(96));
}

TEST_F(Dpi, AMoveToAMonitorOfAnotherDpiLaysTheWindowOutAgain)
{
    Open();
    for (const int dpi : {192, 144, 96}) {
        const AtDpi& at = ExpectedAt(dpi);
        RECT suggested{10, 10, 10 + at.outer.cx, 10 + at.outer.cy};
        SendMessageA(window->hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(window->dpi(), dpi);
        ExpectControlsAt(*window, at);
        RECT outer;
        GetWindowRect(window->hwnd(), &outer);
        EXPECT_EQ(outer.right - outer.left, at.outer.cx) << dpi;
    }
}

} // namespace
} // namespace lanterna::test
