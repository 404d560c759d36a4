#pragma once
// The file list: a system list box with extended selection and owner-drawn
// rows of a fixed height, each row its text on one line 2 pixels in from the
// left, centred vertically, highlighted when selected, with the focus mark on
// the current row.

#include <windows.h>

#include <string>

namespace lanterna::win32 {

inline constexpr int FileListRowHeight = 16;

void DrawFileListRow(const DRAWITEMSTRUCT& item);

class FileListBox {
public:
    explicit FileListBox(HWND list = nullptr)
        : list_(list)
    {
    }
    HWND hwnd() const { return list_; }

    int count() const;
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
