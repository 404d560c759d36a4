// The window as its command line starts it: the paths named after the
// program, split as the system splits them and made full paths, listed as
// Add lists files.
#include "fixture.h"

#include "shell/filelist.h"
#include "win32/commandline.h"

#include <windows.h>

#include <string>
#include <vector>

namespace lanterna::test {
namespace {

using Paths = std::vector<std::string>;
using CommandLine = Win32WindowTest;

// Checks the command line in two halves. The first test gives whole command lines to NamedPathsOf
// and compares the full paths it returns, with the current directory moved to the test's folder
// and put back at the end. The second hands paths straight to Open and looks at the rows and the
// message box that follow.
std::string CurrentFolder()
{
    // Without a buffer the call returns the size with the NUL, with one the length without it, so
    // the resize drops the NUL.
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

std::string RowText(HWND list, int row)
{
    std::string text(SendMessageA(list, LB_GETTEXTLEN, row, 0) + 1, '\0');
    text.resize(SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data())));
    return text;
}

TEST_F(CommandLine, ThePathsAfterTheProgramAreSplitAsTheSystemDoesAndMadeFull)
{
    const std::string before = CurrentFolder();
    ASSERT_TRUE(SetCurrentDirectoryA(folder.path().string().c_str()));
    // Read back from the system, so the expected paths carry its spelling of the folder.
    const std::string here = CurrentFolder();
    // In the last case sub\..\c.pas becomes c.pas although no folder sub is made here.
    const struct {
        const wchar_t* commandLine;
        Paths named;
    } cases[] = {
        {L"lanterna.exe", {}},
        {L"\"C:\\Program Files\\Lanterna\\lanterna.exe\" a.pas \"my unit.pas\" C:\\src\\b.dpr",
         {here + "\\a.pas", here + "\\my unit.pas", "C:\\src\\b.dpr"}},
        {L"lanterna sub\\..\\c.pas  .\\d.lpr", {here + "\\c.pas", here + "\\d.lpr"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.commandLine)));
        EXPECT_EQ(win32::NamedPathsOf(c.commandLine), c.named);
    }
    SetCurrentDirectoryA(before.c_str());
}

TEST_F(CommandLine, TheNamedFilesAreListedOnceAndTheRestRefusedInOneBox)
{
    const std::string a = Source("a.pas"), b = Source("b.dpr");
    const std::string missing = folder.file("missing.pas");
    // Four paths give two rows: the second a is a duplicate and missing.pas is never written.
    Open({a, missing, b, a});
    EXPECT_EQ(window->entries(), (Paths{a, b}));
    HWND list = Control("lFiles");
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(RowText(list, 1), b);
    EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_TRUE(filtersSeen.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "These are not files, so they were not added to the list:");
    EXPECT_EQ(boxes[0].details, missing);
}

} // namespace
} // namespace lanterna::test
