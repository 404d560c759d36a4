// The system's Open dialog under Wine, worked from a timer inside its own
// loop: it opens from a folder deeper than MAX_PATH, and the focus goes back
// to the control that had it.
#include "fixture.h"

#include <commdlg.h>
#include <dlgs.h>

#include <string>
#include <vector>

namespace lanterna::test {
namespace {

using OpenDialog = Win32WindowTest;

// What the timer types into the dialog's file name field before pressing Open.
std::string& Typed()
{
    static std::string typed;
    return typed;
}

BOOL CALLBACK FindDialog(HWND window, LPARAM found)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (IsWindowVisible(window) && lstrcmpA(className, "#32770") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Fires until the dialog is up, then answers it once.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    HWND field = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
    SetWindowTextA(field, Typed().c_str());
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// The wide form of an ASCII path with the prefix that lifts MAX_PATH: the
// ANSI functions keep the limit even with the prefix.
std::wstring Unlimited(const std::string& path)
{
    return L"\\\\?\\" + std::wstring(path.begin(), path.end());
}

// `depth` folders of ten letters each below `root`, made through the
// prefix that lifts MAX_PATH.
std::string DeepFolder(const std::string& root, int depth)
{
    std::string folder = root;
    for (int i = 0; i < depth; ++i) {
        folder += "\\folder" + std::to_string(100 + i);
        EXPECT_TRUE(CreateDirectoryW(Unlimited(folder).c_str(), nullptr)) << folder;
    }
    return folder;
}

std::vector<std::string> ChooseTyping(HWND owner, const std::string& path,
                                      const std::string& folder)
{
    Typed() = path;
    SetTimer(nullptr, 0, 20, AnswerDialog);
    return win32::RunOpenDialog(owner, {"Pascal sources (*.pas)"}, folder);
}

TEST_F(OpenDialog, OpensFromAFolderDeeperThanMaxPath)
{
    Open();
    // Where the last file was added from, by a drop or the command line.
    const std::string deep = DeepFolder(folder.path().string(), 26);
    ASSERT_GE(deep.size(), 300U);
    const std::string path = Source("unit1.pas");
    EXPECT_EQ(ChooseTyping(window->hwnd(), path, deep), std::vector<std::string>{path});
}

TEST_F(OpenDialog, TheFocusGoesBackToTheControlThatHadIt)
{
    Open();
    const std::string path = Source("unit1.pas");
    HWND add = Control("bAdd");
    SetFocus(add);
    ASSERT_EQ(GetFocus(), add);
    EXPECT_EQ(ChooseTyping(window->hwnd(), path, folder.path().string()),
              std::vector<std::string>{path});
    EXPECT_EQ(GetFocus(), add) << "the focus is on " << win32::WindowText(GetFocus());
}

} // namespace
} // namespace lanterna::test
