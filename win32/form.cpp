/*
 * Runs a window described by a layout table: its class, creation, controls, scaling and messages.
 * A derived class calls createWindow, which fixes dpi_, then buildControls, and only then uses
 * control handles, for example in setDefaultButton. Messages reach Procedure, which finds the form
 * through a window property and hands them to onMessage; from there control notifications go to
 * the handlers stored by onCommand. The table ties this together: a control's id is its row's
 * position plus FirstControlId, and a DPI change lays the same rows out again.
 */
#include "win32/form.h"

#include "win32/controls.h"
#include "win32/corelbutton.h"
#include "win32/filelistbox.h"
#include "win32/frames.h"

#include <commctrl.h>

#include <stdexcept>

namespace lanterna::win32 {

namespace {

constexpr const char* FormClass = "LanternaForm";
constexpr const char* FormProperty = "LanternaForm";

bool& WaitCursorFlag()
{
    static bool waiting = false;
    return waiting;
}

void RegisterFormClass(WNDPROC procedure)
{
    static const bool registered = [procedure] {
        INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES
                                                       | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&common);
        RegisterFrameClasses();
        WNDCLASSEXA form{};
        form.cbSize = sizeof form;
        form.lpfnWndProc = procedure;
        form.hInstance = GetModuleHandleA(nullptr);
        form.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        form.hIcon = LoadIconA(GetModuleHandleA(nullptr), "LANTERNA");
        form.lpszClassName = FormClass;
        return RegisterClassExA(&form) != 0;
    }();
    if (!registered)
        throw std::runtime_error("Cannot register the window class");
}

// The form whose window is being created: messages arrive before CreateWindowExA returns, and
// Procedure needs this to know their form. One pointer serves all forms, so creations must not
// nest or overlap.
Form* Creating = nullptr;

} // namespace

void ShowWaitCursor(bool waiting)
{
    // The flag has to outlast this call: the next mouse move brings WM_SETCURSOR, which would put
    // the arrow back if onMessage did not look at it.
    WaitCursorFlag() = waiting;
    SetCursor(LoadCursorA(nullptr, waiting ? IDC_WAIT : IDC_ARROW));
}

bool WaitCursorShown()
{
    return WaitCursorFlag();
}

Form::Form(const WindowSpec& window, std::span<const ControlSpec> controls)
    : window_(window)
    , controls_(controls)
    , dpi_(BaseDpi)
{
    RegisterFormClass(&Form::Procedure);
}

Form::~Form()
{
    // The property goes first, so messages sent while the window is destroyed no longer reach this
    // half-destroyed object. hwnd_ is already null when the window went earlier, for instance
    // together with its owner.
    if (hwnd_) {
        RemovePropA(hwnd_, FormProperty);
        DestroyWindow(hwnd_);
    }
}

Form* Form::Of(HWND window)
{
    if (!window)
        return nullptr;
    // The root follows parents and not owners, so a control in a dialog leads to the dialog's
    // form, not to the window that owns the dialog.
    HWND top = GetAncestor(window, GA_ROOT);
    return top ? static_cast<Form*>(GetPropA(top, FormProperty)) : nullptr;
}

void Form::createWindow(DWORD style, DWORD exStyle, HWND owner, SIZE size, bool outer)
{
    // The window does not exist yet, so it takes its owner's DPI, or the screen's without an
    // owner.
    dpi_ = DpiOf(owner);
    RECT frame{0, 0, scaled(size.cx), scaled(size.cy)};
    if (!outer)
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    Creating = this;
    hwnd_ = CreateWindowExA(exStyle | WS_EX_CONTROLPARENT, FormClass, window_.caption, style, left,
                            top, width, height, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Cleared before the check below, so a failed creation cannot tie the next window to this
    // form.
    Creating = nullptr;
    if (!hwnd_)
        throw std::runtime_error("Cannot create the window");
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(window_.font, dpi_)), FALSE);
    tips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
}

const ControlSpec& Form::row(std::string_view name) const
{
    return FindControl(controls_, name);
}

RECT Form::placeOf(std::string_view name) const
{
    const RECT place = WindowPlace(controls_, row(name));
    // Edges are scaled rather than sizes, so controls that touch in the table still touch: at 120
    // dpi an edge at 11 becomes 14 for both neighbours.
    return {scaled(place.left), scaled(place.top), scaled(place.right), scaled(place.bottom)};
}

int Form::scaled(int pixels) const
{
    return ScaledToDpi(pixels, dpi_);
}

RECT Form::scaled(const Place& place) const
{
    const RECT rect = ToRect(place);
    return {scaled(rect.left), scaled(rect.top), scaled(rect.right), scaled(rect.bottom)};
}

int Form::unscaled(int pixels) const
{
    return UnscaledFromDpi(pixels, dpi_);
}

int Form::controlId(std::string_view name) const
{
    // The pointer difference is the row's position, so row must refer into the table itself; the
    // third row gets 102.
    return FirstControlId + static_cast<int>(&row(name) - controls_.data());
}

HWND Form::control(std::string_view name) const
{
    return GetDlgItem(hwnd_, controlId(name));
}

const ControlClass* ClassOf(ControlKind kind)
{
    static constexpr ControlClass Button{"BUTTON", BS_OWNERDRAW | WS_TABSTOP};
    // A check box rather than a radio button: the system makes a checked radio
    // button a Tab stop, and the element buttons are not stops.
    static constexpr ControlClass Toggle{"BUTTON", BS_CHECKBOX | BS_PUSHLIKE | BS_FLAT};
    static constexpr ControlClass CheckBox{"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP};
    static constexpr ControlClass Label{"STATIC", SS_LEFT};
    static constexpr ControlClass Note{"STATIC", SS_CENTER};
    static constexpr ControlClass GroupBox{"BUTTON", BS_GROUPBOX};
    static constexpr ControlClass FileList{"LISTBOX",
                                           LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS
                                               | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL
                                               | WS_TABSTOP,
                                           WS_EX_CLIENTEDGE};
    static constexpr ControlClass DropDown{"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                           0, 240};
    static constexpr ControlClass Edit{"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    // A shape stays behind what lies on it (the sample text on its ground).
    static constexpr ControlClass Shape{"LanternaShape", WS_CLIPSIBLINGS};
    static constexpr ControlClass Sample{"LanternaSample", 0};
    static constexpr ControlClass Image{"LanternaImage", 0};
    static constexpr ControlClass ProgressBar{PROGRESS_CLASSA, 0};
    switch (kind) {
    case ControlKind::Panel:
    case ControlKind::Bevel:
    case ControlKind::Preview:
        // These kinds have no window: buildControls and relayout pass them over, and control gives
        // null for their names.
        return nullptr;
    case ControlKind::Button:
        return &Button;
    case ControlKind::Toggle:
        return &Toggle;
    case ControlKind::CheckBox:
        return &CheckBox;
    case ControlKind::Label:
        return &Label;
    case ControlKind::Note:
        return &Note;
    case ControlKind::GroupBox:
        return &GroupBox;
    case ControlKind::FileList:
        return &FileList;
    case ControlKind::DropDown:
        return &DropDown;
    case ControlKind::Edit:
    case ControlKind::SpinEdit:
        return &Edit;
    case ControlKind::Shape:
        return &Shape;
    case ControlKind::Sample:
        return &Sample;
    case ControlKind::Image:
        return &Image;
    case ControlKind::ProgressBar:
        return &ProgressBar;
    }
    throw std::logic_error("A control kind without a class");
}

void Form::buildControls()
{
    // Creation order decides how sibling windows overlap and how Tab visits them. As the rows go
    // last to first, controlMade runs while rows earlier in the table have no window yet.
    for (auto row = controls_.rbegin(); row != controls_.rend(); ++row) {
        if (const ControlClass* made = ClassOf(row->kind))
            controlMade(*row, add(*row, *made));
    }
}

Form::ControlLook Form::lookOf(const ControlSpec& control, const ControlClass& kind) const
{
    RECT place = placeOf(control.name);
    // A drop-down's window height includes its opened list, so the extra is added here.
    place.bottom += scaled(kind.extraHeight);
    HFONT font = ControlFont(controls_, control, window_.font, dpi_);
    // No width in the table means as large as the text. The font is already scaled, so the
    // measured size is not scaled again, and it replaces the extra height.
    if (control.place.width == 0) {
        const SIZE text = TextExtent(font, control.text);
        place.right = place.left + text.cx;
        place.bottom = place.top + text.cy;
    }
    return {place, font};
}

HWND Form::add(const ControlSpec& control, const ControlClass& kind)
{
    const ControlLook look = lookOf(control, kind);
    HWND made = CreateControl({hwnd_, kind.className, kind.style, kind.exStyle, look.place,
                               controlId(control.name), look.font, control.text});
    if (*control.hint)
        addHint(made, control.hint);
    if (kind.style & BS_OWNERDRAW)
        TrackHover(made);
    return made;
}

void Form::relayout()
{
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(window_.font, dpi_)), FALSE);
    for (const ControlSpec& row : controls_) {
        const ControlClass* kind = ClassOf(row.kind);
        if (!kind)
            continue;
        const ControlLook look = lookOf(row, *kind);
        HWND made = control(row.name);
        SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(look.font), FALSE);
        // WM_MEASUREITEM came only when the list was made, so the new row height is set here: 16
        // becomes 24 at 144 dpi.
        if (row.kind == ControlKind::FileList)
            SendMessageA(made, LB_SETITEMHEIGHT, 0, scaled(FileListRowHeight));
        MoveWindow(made, look.place.left, look.place.top, look.place.right - look.place.left,
                   look.place.bottom - look.place.top, TRUE);
    }
    dpiChanged();
}

void Form::addHint(HWND control, const char* hint)
{
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    // The tool is the control's window itself, and the tip watches its mouse messages without any
    // being relayed.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = hwnd_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<char*>(hint);
    SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void Form::onCommand(std::string_view name, std::function<void(int code)> handler)
{
    commands_[controlId(name)] = std::move(handler);
}

void Form::setTabOrder(std::span<const char* const> names)
{
    // The Tab key follows the order of the windows; the first goes on top.
    HWND previous = HWND_TOP;
    // Each window goes directly below the one before it. The list must not be empty, as its first
    // name gets the focus.
    for (const char* name : names) {
        HWND next = control(name);
        SetWindowPos(next, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = next;
    }
    SetFocus(control(names.front()));
}

void Form::setDefaultButton(std::string_view name)
{
    // The id answers DM_GETDEFID, so Enter finds the button; the property is for its drawing. The
    // control must already exist.
    defaultId_ = controlId(name);
    SetPropA(control(name), DefaultButtonProperty, reinterpret_cast<HANDLE>(1));
}

void Form::close()
{
    // Only hides: the window lives until the destructor, so its controls can still be read after
    // closing.
    closed_ = true;
    ShowWindow(hwnd_, SW_HIDE);
}

bool Form::previewMessage(const MSG&)
{
    return false;
}

bool Form::clickMnemonic(char letter)
{
    for (const ControlSpec& c : controls_) {
        // letter must be upper case and not 0, which is what a caption without a mnemonic yields.
        // A hidden or disabled match is passed over, so a later row with the same letter can take
        // it.
        if (MnemonicOf(c.text) != letter)
            continue;
        HWND target = control(c.name);
        if (target && IsWindowEnabled(target) && IsWindowVisible(target)) {
            SendMessageA(target, BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

LRESULT CALLBACK Form::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Form* form = static_cast<Form*>(GetPropA(window, FormProperty));
    // The first message of a new window. hwnd_ is set here since onMessage uses it before
    // CreateWindowExA has returned.
    if (!form && Creating) {
        form = Creating;
        form->hwnd_ = window;
        SetPropA(window, FormProperty, form);
    }
    if (!form)
        return DefWindowProcA(window, message, wParam, lParam);
    // The last message a window gets. The form may live on, and a null hwnd_ keeps its destructor
    // from destroying the window twice.
    if (message == WM_NCDESTROY) {
        RemovePropA(window, FormProperty);
        form->hwnd_ = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return form->onMessage(message, wParam, lParam);
}

LRESULT Form::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const auto handler = commands_.find(LOWORD(wParam));
        // lParam is the control's handle and zero for a menu or accelerator, so only controls
        // reach a handler, with their notification code.
        if (handler != commands_.end() && lParam)
            handler->second(HIWORD(wParam));
        return 0;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType == ODT_BUTTON)
            DrawCorelButton(item);
        else if (item.CtlType == ODT_LISTBOX)
            DrawFileListRow(item);
        return TRUE;
    }
    case WM_NOTIFY: {
        // Other notifications may carry smaller structs, so nothing past hdr may be read until the
        // code matches.
        auto& info = *reinterpret_cast<NMTTDISPINFOA*>(lParam);
        if (info.hdr.code == TTN_GETDISPINFOA && (info.uFlags & TTF_IDISHWND)) {
            // Only a list asks for its tip by callback: the row under the mouse.
            tipText_ = RowUnderMouse(reinterpret_cast<HWND>(info.hdr.idFrom));
            // The tip reads the text after this returns, so it must live in a member.
            info.lpszText = tipText_.data();
            return 0;
        }
        break;
    }
    // Sent while the list is being created, so dpi_ must be right before buildControls.
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
            static_cast<UINT>(scaled(FileListRowHeight));
        return TRUE;
    case WM_DPICHANGED: {
        // The system suggests the window's new place, sized for the new DPI.
        dpi_ = HIWORD(wParam);
        relayout();
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return colourStatic(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case DM_GETDEFID:
        return defaultId_ ? MAKELRESULT(defaultId_, DC_HASDEFID) : 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_SETCURSOR:
        if (WaitCursorShown()) {
            SetCursor(LoadCursorA(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        // Not passed on, since DefWindowProcA would destroy the window.
        close();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT Form::colourStatic(HWND control, HDC dc)
{
    // A brush from controlBrush wins, and then the table's colour and the ground set below are not
    // applied.
    if (HBRUSH own = controlBrush(control, dc))
        return reinterpret_cast<LRESULT>(own);
    const int id = GetDlgCtrlID(control);
    const auto position = static_cast<std::size_t>(id - FirstControlId);
    if (id >= FirstControlId && position < controls_.size())
        SetTextColor(dc, ToColorRef(controls_[position].textColor));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    // The system owns this brush, so nobody deletes it; it matches the background behind the text.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void Form::paint()
{
    PAINTSTRUCT ps;
    // BeginPaint also marks the area as drawn; without it WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd_, &ps);
    paintFrames(dc);
    EndPaint(hwnd_, &ps);
}

} // namespace lanterna::win32
