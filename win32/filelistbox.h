#pragma once
// The file list: a system list box with extended selection and owner-drawn
// rows of a fixed height, each row its text on one line 2 pixels in from the
// left, centred vertically, highlighted when selected, with the focus mark on
// the current row.

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace lanterna::win32 {

inline constexpr int FileListRowHeight = 16;

void DrawFileListRow(const DRAWITEMSTRUCT& item);

// A row too long for the list shows its path cut in the middle, so the file
// name stays in view; the whole path is the tool tip of the row under the
// mouse. `tips` is the window's tool-tip control.
void ShowRowTips(HWND list, HWND tips);
// The text of the row of `list` under the mouse, for the tool tip.
std::string RowUnderMouse(HWND list);

class FileListBox {
public:
    explicit FileListBox(HWND list = nullptr)
        : list_(list)
    {
    }
    HWND hwnd() const { return list_; }

    int count() const;
    // The row at `point` (client co-ordinates), or -1 below the last row.
    int rowAt(POINT point) const;
    std::string text(int position) const;
    bool isSelected(int position) const;
    // The row with the focus mark (the caret).
    int caret() const;
    void setCaret(int position);
    void append(const std::string& text);
    void remove(int position);

private:
    HWND list_;
};

} // namespace lanterna::win32
