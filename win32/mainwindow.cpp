/*
 * Joins the main window's controls to a presenter. What the user does reaches the presenter
 * through the command handlers, two subclass procedures and onMessage; the presenter answers
 * through the MainView methods in the second half. The preview pointer stays empty until the
 * controls are built, and the placing and colouring code tests it because messages can come
 * earlier. Places that follow the window's size are worked out at 96 dpi and scaled to pixels at
 * the end. A timer drives a running conversion in small steps, so the window keeps handling
 * messages.
 */
#include "win32/mainwindow.h"

#include "shell/mainlayout.h"
#include "win32/aboutbox.h"
#include "win32/controls.h"
#include "win32/dialogs.h"
#include "win32/frames.h"
#include "win32/stylewindow.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <cstring>
#include <stdexcept>

namespace lanterna::win32 {

namespace {

// Adapts a handler without arguments to onCommand, dropping the button's other notifications, such
// as a double click or a change of focus.
std::function<void(int)> Clicked(std::function<void()> handler)
{
    return [handler = std::move(handler)](int code) {
        if (code == BN_CLICKED)
            handler();
    };
}

// The length includes the three dots: a name of 64 characters is shown whole, one of 65 as its
// first 61 and "...".
constexpr std::size_t MaxShownStyleName = 64;

constexpr UINT_PTR RunTimer = 1;
// Short against the 100 ms the window may go without handling messages.
constexpr UINT RunTimerMs = 40;

// Must not be 0, which TrackPopupMenu returns when the menu is dismissed without a choice.
constexpr UINT_PTR CopyCommand = 1;

// Registering a name again gives the same number throughout the session, so nothing needs to be
// cached.
UINT ClipboardFormatOf(ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::Html:
        return RegisterClipboardFormatA("HTML Format");
    case ClipboardKind::Rtf:
        return RegisterClipboardFormatA("Rich Text Format");
    case ClipboardKind::PlainText:
        return CF_TEXT;
    }
    return 0;
}

// What the clipboard holds of `form`: the text formats end with a NUL.
std::string ClipboardBytesOf(const ClipboardForm& form)
{
    return form.kind == ClipboardKind::Html ? ClipboardHtmlFormat(form.bytes) : form.bytes;
}

// The system owns the memory once SetClipboardData has taken it.
void PutClipboardData(UINT format, const std::string& bytes)
{
    // The clipboard needs moveable memory. The extra byte holds the NUL: 5 bytes of text take 6.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    if (!memory)
        throw std::runtime_error("Not enough memory for the clipboard");
    auto* target = static_cast<char*>(GlobalLock(memory));
    std::memcpy(target, bytes.data(), bytes.size());
    target[bytes.size()] = '\0';
    GlobalUnlock(memory);
    // A refused block still belongs to this function and is freed here; an accepted one must not
    // be touched again.
    if (!SetClipboardData(format, memory)) {
        GlobalFree(memory);
        throw std::runtime_error("Cannot put the text on the clipboard");
    }
}

RECT Inside(RECT frame, int border)
{
    InflateRect(&frame, -border, -border);
    return frame;
}

} // namespace

// The presenter is built from setup_, so setup_ has to stay declared ahead of presenter_ in the
// class: members are initialised in that order.
TfPri::TfPri(MainWindowSetup setup)
    : TableForm(MainWindow)
    , setup_(std::move(setup))
    , presenter_(*this, {setup_.startPageFolder, setup_.stamp, setup_.jobs, setup_.clock,
                         setup_.namedPaths})
{
    createWindow(WS_OVERLAPPEDWINDOW, 0, nullptr, FirstOuterSize, true);
    buildControls();
    setTabOrder(MainTabOrder);
    connectHandlers();
    // Sizes that arrived before the preview existed were ignored, so the stretching controls are
    // placed once here.
    placeStretchingControls();
    // Comes last, as the presenter may call back into view methods that need the finished
    // controls.
    presenter_.FormCreate();
}

TfPri::~TfPri()
{
    // Runs while the window and the members still exist; they go after this body.
    presenter_.FormClose();
}

void TfPri::show()
{
    ShowWindow(hwnd(), SW_SHOW);
    UpdateWindow(hwnd());
}

void TfPri::buildControls()
{
    // The base makes the system controls first, since the lines below look them up by name.
    Form::buildControls();
    lFiles_ = FileListBox(control("lFiles"));
    ShowRowTips(lFiles_.hwnd(), tips());
    DragAcceptFiles(lFiles_.hwnd(), TRUE);
    DragAcceptFiles(control("cb"), TRUE);
    SendMessageA(control("cColor"), BM_SETCHECK, BST_CHECKED, 0);
    // Made last: a preview that is set tells placeStretchingControls and controlBrush that the
    // controls are there. It lies two scaled pixels inside the panel, clear of the frame drawn
    // around it.
    wb_ = std::make_unique<Preview>(hwnd(), Inside(placeOf("Panel2"), scaled(2)),
                                    FontOf(MainWindow.font, dpi()));
}

void TfPri::connectHandlers()
{
    // The handlers copy this pointer, so the presenter must stay where it is for as long as
    // commands can arrive.
    MainPresenter* const p = &presenter_;
    onCommand("bAdd", Clicked([p] { p->bAddClick(); }));
    onCommand("bClear", Clicked([p] { p->bClearClick(); }));
    onCommand("bConvert", Clicked([p] { p->bConvertClick(false); }));
    onCommand("bConvertAll", Clicked([p] { p->bConvertClick(true); }));
    onCommand("CorelButton1", Clicked([p] { p->CorelButton1Click(); }));
    onCommand("CorelButton3", Clicked([p] { p->CorelButton3Click(); }));
    onCommand("CorelButton2", Clicked([p] { p->CorelButton2Click(); }));
    onCommand("CorelButton4", Clicked([p] { p->CorelButton4Click(); }));
    onCommand("lFiles", [this, p](int code) {
        if (code != LBN_SELCHANGE)
            return;
        // The presenter learns the new selection and focus mark before it is told of the click
        // that made them.
        reportList();
        p->lFilesClick();
    });
    // Every pick by the user, the entry already chosen included: that one
    // changes no selection, so CBN_SELCHANGE would not come, but a pick
    // of it still writes a removed built-in style again. CB_SETCURSEL from
    // code raises none of these.
    HWND styles = control("cb");
    // Opening the list notes the entry shown; a cancel puts it back and a pick forgets it. If the
    // list opens on entry 3, the arrow keys move to 5 and Esc closes it, 3 is shown again and
    // cbChange is not called. With nothing selected the noted value is -1, and setting that clears
    // the selection again.
    onCommand("cb", [this, p, styles](int code) {
        const auto shown = [styles] {
            return static_cast<int>(SendMessageA(styles, CB_GETCURSEL, 0, 0));
        };
        if (code == CBN_DROPDOWN) {
            shownWhenDropped_ = shown();
        } else if (code == CBN_SELENDCANCEL && shownWhenDropped_) {
            // A list closed without a pick shows what it opened on, as the
            // Qt face's does; left alone it may keep the entry the keyboard
            // moved to, which is no style the presenter made current.
            SendMessageA(styles, CB_SETCURSEL, static_cast<WPARAM>(*shownWhenDropped_), 0);
            shownWhenDropped_.reset();
        } else if (code == CBN_SELENDOK) {
            shownWhenDropped_.reset();
            p->cbChange(shown());
        }
    });
    // The window pointer travels as reference data. The procedure together with the id 0
    // identifies the subclass, so the removal at WM_NCDESTROY has to name the same pair.
    SetWindowSubclass(lFiles_.hwnd(), ListProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(styles, StyleListProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

// Style files dragged from Explorer onto the style list.
LRESULT CALLBACK TfPri::StyleListProcedure(HWND styles, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR window)
{
    if (message == WM_DROPFILES) {
        auto* self = reinterpret_cast<TfPri*>(window);
        self->presenter_.cbDrop(DroppedPaths(reinterpret_cast<HDROP>(wParam)));
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(styles, StyleListProcedure, 0);
    return DefSubclassProc(styles, message, wParam, lParam);
}

LRESULT CALLBACK TfPri::ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR window)
{
    auto* self = reinterpret_cast<TfPri*>(window);
    if (message == WM_KEYDOWN) {
        // The presenter hears of the key before the list acts on it, so it still works with the
        // old selection and focus mark; reportList then sends the new ones.
        self->presenter_.lFilesKeyDown(static_cast<VirtualKey>(wParam),
                                       GetKeyState(VK_CONTROL) < 0);
        // The list itself still gets every key; some (Ctrl with an arrow)
        // move its focus mark without a change of the selection to report.
        const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        self->reportList();
        return result;
    }
    if (message == WM_CONTEXTMENU) {
        // These macros keep the sign of the coordinates, which are negative on a monitor left of
        // or above the primary one, and -1, -1 when the keyboard asked for the menu.
        self->openCopyMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    }
    if (message == WM_DROPFILES) {
        self->presenter_.lFilesDrop(DroppedPaths(reinterpret_cast<HDROP>(wParam)));
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(list, ListProcedure, 0);
    return DefSubclassProc(list, message, wParam, lParam);
}

// What the user made of the list: its selection and its focus mark.
void TfPri::reportList()
{
    // Rows are collected in ascending order; with nothing selected the presenter gets an empty
    // list.
    std::vector<int> selected;
    for (int i = 0; i < lFiles_.count(); ++i) {
        if (lFiles_.isSelected(i))
            selected.push_back(i);
    }
    presenter_.lFilesSelect(selected);
    presenter_.lFilesMove(lFiles_.caret());
}

void TfPri::openCopyMenu(POINT screen)
{
    HWND list = lFiles_.hwnd();
    const bool fromKeyboard = screen.x == -1 && screen.y == -1;
    POINT inList = screen;
    ScreenToClient(list, &inList);
    // From the keyboard there is no mouse position, so the row with the focus mark is meant.
    const int row = fromKeyboard ? lFiles_.caret() : lFiles_.rowAt(inList);
    // The presenter decides whether this row gets a menu at all.
    if (!presenter_.lFilesContextMenu(row))
        return;
    if (fromKeyboard) {
        // A menu asked for by key opens at the lower left corner of its row. LB_GETITEMRECT
        // answers in the list's client coordinates, so a row ending at 32 gives (0, 32) before the
        // change to screen coordinates.
        RECT place{};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&place));
        screen = {place.left, place.bottom};
        ClientToScreen(list, &screen);
    }
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, CopyCommand, CopyMenuCaption);
    const UINT_PTR chosen = pickFromMenu(menu, screen);
    // The menu is gone before the presenter acts on the choice, so an exception from the copy
    // cannot leak it.
    DestroyMenu(menu);
    if (chosen == CopyCommand)
        presenter_.lFilesCopyClick();
}

UINT_PTR TfPri::pickFromMenu(HMENU menu, POINT screen)
{
    // A picker given in the setup replaces the real menu, which would block here until the user
    // closes it.
    if (setup_.pickFromMenu)
        return setup_.pickFromMenu(menu, screen);
    return static_cast<UINT_PTR>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x,
                                                screen.y, 0, hwnd(), nullptr));
}

std::vector<std::string> TfPri::DroppedPaths(HDROP drop)
{
    std::vector<std::string> paths;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The first call gives the length without the NUL, the second copies and returns the same
        // count. A path of 8 characters gets a buffer of 9, and the resize drops the NUL again.
        std::string path(DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
        path.resize(DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(path);
    }
    // Frees the system's memory for the drop, so a handle must be passed to this function just
    // once.
    DragFinish(drop);
    return paths;
}

LRESULT TfPri::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        placeStretchingControls();
        return 0;
    case WM_GETMINMAXINFO:
        // The system wants the smallest outer size in real pixels, so the 96 dpi size is scaled:
        // 100 becomes 150 at 144 dpi.
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {scaled(FirstOuterSize.cx),
                                                                 scaled(FirstOuterSize.cy)};
        return 0;
    case WM_TIMER:
        // Timers with another id go on to the base class.
        if (wParam != RunTimer)
            break;
        presenter_.convertTick();
        return 0;
    case WM_CLOSE:
        // The program's main window is destroyed outright, which leads to WM_DESTROY below and so
        // to the end of the main loop. Without the flag the base class handles the close.
        if (quitWhenClosed_) {
            DestroyWindow(hwnd());
            return 0;
        }
        break;
    case WM_DESTROY:
        if (quitWhenClosed_)
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return Form::onMessage(message, wParam, lParam);
}

void TfPri::placeStretchingControls()
{
    if (!wb_)
        return;
    const StretchingPlaces places = stretchingPlaces();
    const RECT about = scaled(places.aboutButton);
    MoveWindow(control("CorelButton4"), about.left, about.top, about.right - about.left,
               about.bottom - about.top, TRUE);
    wb_->setPlace(Inside(scaled(places.previewFrame), scaled(2)));
    // The frames are painted by the window itself at places that depend on its size, so the whole
    // client area is drawn anew.
    InvalidateRect(hwnd(), nullptr, TRUE);
}

// The places that follow the window's size, at 96 dpi.
StretchingPlaces TfPri::stretchingPlaces() const
{
    RECT client;
    GetClientRect(hwnd(), &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. At 144 dpi
    // a width of 1500 pixels enters the layout as 1000.
    return PlacesForPanel(unscaled(client.right), unscaled(client.bottom));
}

void TfPri::paintFrames(HDC dc)
{
    RECT client;
    GetClientRect(hwnd(), &client);
    DrawPanelFrame(dc, client);
    // The same calculation places the controls, which keeps the drawn frame and the preview inside
    // it together.
    const StretchingPlaces places = stretchingPlaces();
    DrawBevelLine(dc, scaled(places.bevel), false);
    DrawPanelFrame(dc, scaled(places.previewFrame));
}

HBRUSH TfPri::controlBrush(HWND control, HDC dc)
{
    return wb_ ? wb_->brushFor(control, dc) : nullptr;
}

// --- MainView -------------------------------------------------------------

// The presenter's own changes to the list send no notification, so none is
// reported back as the user's.

void TfPri::showCurrentEntry(int position)
{
    lFiles_.setCaret(position);
}
void TfPri::appendEntry(const std::string& path)
{
    lFiles_.append(path);
}
void TfPri::removeEntry(int position)
{
    lFiles_.remove(position);
}

void TfPri::setSizeLabel(Name name, const std::string& text)
{
    HWND label = control(name);
    SetWindowTextA(label, text.c_str());
    // Measured in the font the label itself holds, so the new size fits the text at the window's
    // current DPI.
    const SIZE size =
        TextExtent(reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)), text);
    SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(label, nullptr, TRUE);
}

void TfPri::setPasSize(const std::string& text)
{
    setSizeLabel("lPasSize", text);
}
void TfPri::setHtmSize(const std::string& text)
{
    setSizeLabel("lHtmSize", text);
}

std::string TfPri::thousandsSeparator() const
{
    // Filled with zeros, so a failed query gives an empty string.
    char separator[8] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator);
    return separator;
}

void TfPri::navigate(const std::string& pagePath, const ColouredSourceFunction& colouredSource)
{
    wb_->navigate(pagePath, colouredSource);
}

void TfPri::putOnClipboard(const ClipboardForms& forms)
{
    if (!OpenClipboard(hwnd()))
        throw std::runtime_error("Cannot open the clipboard: another program is using it");
    // Besides clearing the old contents, this makes the window the clipboard's owner, which has to
    // come before data is set.
    EmptyClipboard();
    try {
        for (const ClipboardForm& form : forms)
            PutClipboardData(ClipboardFormatOf(form.kind), ClipboardBytesOf(form));
    } catch (...) {
        // The clipboard must be closed on failure too, or other programs could not open it.
        CloseClipboard();
        throw;
    }
    CloseClipboard();
}

// The text in the list is for show: cbChange gets an index, so two long names cut to the same text
// stay distinct.
void TfPri::showStyles(const std::vector<std::string>& names, int selected)
{
    HWND styles = control("cb");
    SendMessageA(styles, CB_RESETCONTENT, 0, 0);
    for (const std::string& name : names) {
        // Measuring and drawing a name of megabytes would hold the window for
        // good: a long one is shown cut, as the Linux window does.
        const std::string shown =
            name.size() <= MaxShownStyleName ? name : name.substr(0, MaxShownStyleName - 3) + "...";
        SendMessageA(styles, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
    SendMessageA(styles, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

bool TfPri::colouringOn() const
{
    return SendMessageA(control("cColor"), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::vector<std::string> TfPri::chooseFiles(const std::vector<std::string>& filters,
                                            const std::string& folder)
{
    return setup_.chooseFiles ? setup_.chooseFiles(filters, folder)
                              : RunOpenDialog(hwnd(), filters, folder);
}

void TfPri::setWaitCursor(bool waiting)
{
    ShowWaitCursor(waiting);
}

void TfPri::enableControls(std::span<const char* const> names, bool enabled)
{
    for (const char* name : names)
        EnableWindow(Form::control(name), enabled);
}

void TfPri::startTicking()
{
    // Setting a timer with the same id replaces the old one, so starting twice does not double the
    // ticks.
    SetTimer(hwnd(), RunTimer, RunTimerMs, nullptr);
}

void TfPri::stopTicking()
{
    // A WM_TIMER already in the queue is not withdrawn, so convertTick can still be called once
    // after this.
    KillTimer(hwnd(), RunTimer);
}

void TfPri::showProgress(const std::string& text, int done, int total, bool cancellable)
{
    // Made at the first report and kept for later runs. Its cancel button calls straight into the
    // presenter.
    if (!progress_)
        progress_ = std::make_unique<TfProgress>(hwnd(), [p = &presenter_] { p->bCancelClick(); });
    progress_->showProgress(text, done, total, cancellable);
}

void TfPri::hideProgress()
{
    // Without an earlier showProgress there is no window, and the call does nothing.
    if (progress_)
        progress_->hide();
}

void TfPri::openStyleEditor(StyleEditorHost& host)
{
    RunStyleEditor(host, hwnd());
}

void TfPri::openAboutBox()
{
    RunAboutBox(hwnd());
}

} // namespace lanterna::win32
