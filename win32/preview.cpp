/*
 * Shows a page in the embedded browser or, where that cannot be made or refuses an address, in a
 * text field under a note. navigate tries the browser first; on refusal fallBackToText drops it
 * and showText fills the field. The constructor can take the same fallback, and there is no way
 * back: a dropped browser is never made again. place_ is kept up to date so that windows made late
 * still open at the current place.
 */
#include "win32/preview.h"

#include "shell/previewtext.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/richfield.h"

#include <fstream>
#include <iterator>

namespace lanterna::win32 {

namespace {

// At 96 dpi; the note is as much taller as its window's DPI is higher.
constexpr int NoteHeight = 16;

int NoteHeightIn(HWND parent)
{
    return ScaledToDpi(NoteHeight, DpiOf(parent));
}

// NotePlace and TextPlace cut one rectangle in two without gap or overlap: at 96 dpi a place from
// top 100 to bottom 500 gives the note 100 to 116 and the text 116 to 500.
RECT NotePlace(HWND parent, RECT place)
{
    place.bottom = place.top + NoteHeightIn(parent);
    return place;
}

RECT TextPlace(HWND parent, RECT place)
{
    place.top += NoteHeightIn(parent);
    return place;
}

void Move(HWND window, RECT place)
{
    MoveWindow(window, place.left, place.top, place.right - place.left, place.bottom - place.top,
               TRUE);
}

} // namespace

std::string PageAddress(const std::string& pagePath)
{
    return "file:///" + pagePath;
}

std::string PageTextShown(const std::string& path)
{
    // Binary mode keeps the file's own line ends, so the loop below sees each CR that is really
    // there.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "The page cannot be read: " + path;
    const std::string page{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::string_view shown(page.data(), PreviewLength(page));
    std::string text;
    // Room for one added CR per 32 bytes; a page with shorter lines only makes the string grow
    // again.
    text.reserve(shown.size() + shown.size() / 32);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Only a bare LF gets a CR: "a\nb\r\n" becomes "a\r\nb\r\n". The test of i comes first, so
        // that an LF at the very start does not read before the text.
        if (shown[i] == '\n' && (i == 0 || shown[i - 1] != '\r'))
            text += '\r';
        text += shown[i];
    }
    return text;
}

Preview::Preview(HWND parent, RECT place, HFONT font)
    : parent_(parent)
    , place_(place)
    , font_(font)
    , browser_(EmbeddedBrowser::Create(parent, place))
{
    if (!browser_)
        fallBackToText();
}

Preview::~Preview() = default;

void Preview::fallBackToText()
{
    browser_.reset();
    if (text_)
        return;
    note_ = CreateControl({parent_, "STATIC", SS_LEFT | SS_NOPREFIX, 0, NotePlace(parent_, place_),
                           0, font_, PreviewNote});
    text_ = CreateRichField(parent_, TextPlace(parent_, place_), font_);
    // Recorded before text_ may be replaced by the plain field, as showText and navigate choose
    // their messages by it.
    rich_ = text_ != nullptr;
    if (rich_)
        return;
    text_ = CreateControl(
        {parent_, "EDIT",
         ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, 0,
         TextPlace(parent_, place_), 0, font_, ""});
    SendMessageA(text_, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
}

void Preview::navigate(const std::string& pagePath, const ColouredSourceFunction& colouredSource)
{
    const std::string address = PageAddress(pagePath);
    // Compared before address_ is overwritten. On the first call address_ is empty, so nothing
    // counts as the same page.
    const bool samePage = address == address_;
    address_ = address;
    if (browser_ && browser_->navigate(address_))
        return;
    fallBackToText();
    // The page shown again (converted anew, say) keeps the place the user
    // had scrolled to.
    if (rich_) {
        // A rich-text field scrolls lines by the height of its own font's,
        // not of the document's, so the place is kept in pixels.
        const POINT place = samePage ? RichScrollPlace(text_) : POINT{};
        showText(pagePath, colouredSource);
        ScrollRichField(text_, place);
        return;
    }
    // Read before showText replaces the text and puts the field back at its top; EM_LINESCROLL
    // moves by a distance, so from the top the old first line is exactly that distance.
    const LRESULT firstLine = samePage ? SendMessageA(text_, EM_GETFIRSTVISIBLELINE, 0, 0) : 0;
    showText(pagePath, colouredSource);
    if (firstLine > 0)
        SendMessageA(text_, EM_LINESCROLL, 0, firstLine);
}

void Preview::showText(const std::string& pagePath, const ColouredSourceFunction& colouredSource)
{
    if (!rich_) {
        SetWindowTextA(text_, PageTextShown(pagePath).c_str());
        return;
    }
    // The source is asked for only here, so a page the browser accepts never costs its making. An
    // empty function leaves rtf empty, which leads to the page's text.
    const ColouredSource coloured = colouredSource ? colouredSource() : ColouredSource{};
    if (coloured.rtf.empty())
        ShowPlainText(text_, PageTextShown(pagePath));
    else
        ShowRichText(text_, coloured.rtf,
                     RGB(coloured.background.r, coloured.background.g, coloured.background.b));
}

void Preview::setPlace(RECT place)
{
    place_ = place;
    if (browser_)
        browser_->setPlace(place);
    if (text_) {
        Move(note_, NotePlace(parent_, place));
        Move(text_, TextPlace(parent_, place));
    }
}

HBRUSH Preview::brushFor(HWND control, HDC dc) const
{
    // Without the test of text_, a null control would match a field not yet made. The brush
    // returned belongs to the system and must not be deleted.
    if (!text_ || control != text_)
        return nullptr;
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_WINDOW);
}

} // namespace lanterna::win32
