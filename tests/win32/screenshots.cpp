// Draws docs/windows-*.png's pictures: the three Win32 windows under Wine, each
// copied from the screen into a BMP file (scripts/screenshots-windows.sh
// turns them into PNG). Not a test; built on demand.
//   lanterna_win32_screenshots FOLDER
#include "common/privatehive.h"
#include "common/tempdir.h"
#include "support/boxes.h"
#include "win32/loop.h"
#include "win32/mainwindow.h"

#include <windows.h>

#include <ole2.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace lanterna;

// Handles what is queued, so every window has painted itself.
void Settle()
{
    MSG msg;
    // Painting or handling one message can queue more, so an empty queue does not end the work.
    // PeekMessageA never waits, and later rounds pick up what arrived after an earlier one ran
    // dry.
    for (int round = 0; round < 50; ++round) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            win32::HandleMessage(msg);
        GdiFlush();
    }
}

void SaveWindow(HWND window, const std::string& path)
{
    // RDW_UPDATENOW paints before the call returns, and RDW_FRAME takes in the caption and
    // borders, which are part of the picture too.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Settle();
    RECT frame;
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // A positive height means the bottom row comes first, as in a BMP file with the same header,
    // so the pixels can be written out unchanged.
    info.bmiHeader = {sizeof info.bmiHeader, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    // The bitmap owns the memory behind `bits`: it must not be deleted before the file is written.
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    // GDI may hold the copy back in its batch, so it is flushed before `bits` is read directly.
    GdiFlush();
    // Each row is padded to a multiple of four bytes: a width of 101 gives 303 bytes of pixels and
    // a row of 304.
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3U;
    const DWORD size = rowBytes * static_cast<DWORD>(height);
    BITMAPFILEHEADER header{
        0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof info.bmiHeader + size), 0, 0,
        static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof info.bmiHeader)};
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    file.write(static_cast<const char*>(bits), size);
    // A bitmap cannot be deleted while a device context has it selected, so the old one goes back
    // first.
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    std::printf("%s\n", path.c_str());
}

void Select(HWND list, int position)
{
    SendMessageA(list, LB_SETSEL, TRUE, position);
    SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(position), FALSE);
    // A list box sends no LBN_SELCHANGE for a selection made by message, so the parent is told by
    // hand.
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: lanterna_win32_screenshots FOLDER [SUFFIX]\n");
        return 2;
    }
    const std::string out = argv[1];
    // With a suffix ("-144dpi"), only the main window, under its own name.
    const std::string suffix = argc == 3 ? argv[2] : "";
    OleInitialize(nullptr);
    test::PrivateHive hive;
    test::TempDir folder;
    SetBoxResponder([](const BoxRequest&) { return BoxAnswer::Ok; });
    const std::string unit = folder.file("Unit1.pas");
    test::WriteFileBytes(unit, test::ReadFileBytes(test::DataFile("unit1.pas")));

    win32::MainWindowSetup setup;
    setup.startPageFolder = folder.path().string();
    // The lambda holds `unit` by reference, so `unit` has to outlive the window.
    setup.chooseFiles = [&](const std::vector<std::string>&, const std::string&) {
        return std::vector<std::string>{unit};
    };
    win32::TfPri window(setup);
    window.show();
    SendMessageA(window.control("bAdd"), BM_CLICK, 0, 0);
    Select(window.control("lFiles"), 0);
    SendMessageA(window.control("bConvert"), BM_CLICK, 0, 0);
    // The conversion can still be running when the click returns; the picture has to wait for its
    // end.
    win32::PumpUntil([&] { return !window.converting(); });
    SaveWindow(window.hwnd(), out + "\\windows-main-window" + suffix + ".bmp");
    if (!suffix.empty()) {
        OleUninitialize();
        return 0;
    }

    // Set before the click that opens the editor, because the observer has to take the picture and
    // close the form while that click is still being handled.
    win32::SetModalObserver([&](win32::Form& form) {
        // The Comment element, to show a marked element in the sample.
        SendMessageA(form.control("bComment"), BM_CLICK, 0, 0);
        SaveWindow(form.hwnd(), out + "\\windows-style-editor.bmp");
        SendMessageA(form.hwnd(), WM_CLOSE, 0, 0);
    });
    SendMessageA(window.control("CorelButton3"), BM_CLICK, 0, 0);
    win32::SetModalObserver([&](win32::Form& form) {
        SaveWindow(form.hwnd(), out + "\\windows-about-box.bmp");
        SendMessageA(form.hwnd(), WM_CLOSE, 0, 0);
    });
    SendMessageA(window.control("CorelButton4"), BM_CLICK, 0, 0);
    // The observers hold `out` by reference, so none is left set when main ends.
    win32::SetModalObserver({});
    OleUninitialize();
    return 0;
}
