// The preview where no HTML viewer exists, as under this suite's Wine: the
// converted source coloured in a rich-text field, read back from the field.
#include "fixture.h"

#include "win32/preview.h"

#include <richedit.h>

#include <string>

namespace lanterna::test {
namespace {

using Preview = Win32WindowTest;

constexpr const char* TwoLines = "program p;\r\n"
                                 "begin { note } s := 'text' + 42; end.\r\n";

struct Look {
    COLORREF color;
    DWORD effects;
    std::string face;
};

// The character format of the character at `at`.
Look LookAt(HWND field, LONG at)
{
    SendMessageA(field, EM_SETSEL, at, at + 1);
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    SendMessageA(field, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return {format.crTextColor, format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE),
            format.szFaceName};
}

HWND RichField(const win32::Preview& preview)
{
    if (!preview.showsText() || !preview.richText())
        return nullptr;
    return preview.textField();
}

// The built-in style with Courier New for Tahoma and the strings underlined:
// a face and a flag that no default of the field has.
void ChangeTheBuiltInStyle()
{
    RegPutString(HKCU, StyleKey(0), "Font Name", "Courier New");
    RegPutInteger(HKCU, StyleKey(0) + "\\String", "Underline", 1);
}

TEST_F(Preview, TheConvertedSourceShowsInTheRunsColoursFontAndFlags)
{
    Open();
    ChangeTheBuiltInStyle();
    chosen = {Source("coloured.pas", TwoLines)};
    Click("bAdd");
    Convert("bConvert");
    const HWND field = RichField(window->preview());
    ASSERT_NE(field, nullptr) << "this check needs the rich-text preview";
    EXPECT_EQ(win32::WindowText(window->preview().note()), win32::PreviewNote);
    // WM_GETTEXT gives each paragraph's end as CR LF, but not the last
    // one's: that end is the field's own, which every text has.
    EXPECT_EQ(win32::WindowText(field), "program p;\r\n"
                                        "begin { note } s := 'text' + 42; end.");
    struct Case {
        const char* element;
        LONG at;
        Look look;
    };
    // Positions count a paragraph's end as one character: the second line
    // starts at 11.
    const Case cases[] = {
        {"reserved word", 11 + 0, {RGB(0, 0, 128), CFE_BOLD, "Courier New"}},
        {"comment", 11 + 8, {RGB(128, 128, 128), CFE_ITALIC, "Courier New"}},
        {"identifier", 11 + 15, {RGB(0, 0, 0), 0, "Courier New"}},
        {"symbol", 11 + 17, {RGB(0, 0, 255), 0, "Courier New"}},
        {"string", 11 + 21, {RGB(128, 0, 128), CFE_UNDERLINE, "Courier New"}},
        {"number", 11 + 29, {RGB(255, 0, 0), 0, "Courier New"}},
        {"space", 11 + 14, {RGB(0, 0, 0), 0, "Courier New"}},
    };
    for (const Case& c : cases) {
        const Look look = LookAt(field, c.at);
        EXPECT_EQ(look.color, c.look.color) << c.element;
        EXPECT_EQ(look.effects, c.look.effects) << c.element;
        EXPECT_EQ(look.face, c.look.face) << c.element;
    }
}

// The start page has no source: its text shows in the field's own look, not
// in the last document's.
TEST_F(Preview, APageWithoutASourceShowsItsTextPlainAfterAColouredOne)
{
    Open();
    chosen = {Source("coloured.pas", TwoLines), folder.file("nopage.pas")};
    Click("bAdd");
    ClickEntry(0);
    Convert("bConvert");
    const HWND field = RichField(window->preview());
    ASSERT_NE(field, nullptr) << "this check needs the rich-text preview";
    ASSERT_EQ(LookAt(field, 11).effects, static_cast<DWORD>(CFE_BOLD));
    ClickEntry(1);
    ASSERT_EQ(window->preview().address(), "file:///" + window->startPagePath());
    EXPECT_EQ(win32::WindowText(field), win32::PageTextShown(window->startPagePath()));
    const Look look = LookAt(field, 0);
    EXPECT_EQ(look.color, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(look.effects, 0U);
    // The main window's font, which the field was given.
    EXPECT_EQ(look.face, "MS Sans Serif");
}

} // namespace
} // namespace lanterna::test
