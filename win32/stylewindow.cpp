/*
 * Puts the style editor's controls in front of a StylePresenter: clicks, font choices, Esc and
 * Enter go to the presenter, which reads and sets the controls through the view methods further
 * down. The constructor makes the controls and connects the handlers before it calls FormCreate,
 * so that whatever the presenter asks of its view then finds the controls in place. closeDialog
 * ends the editor, which RunStyleEditor runs modally over its owner.
 */
#include "win32/stylewindow.h"

#include "shell/stylelayout.h"
#include "win32/controls.h"
#include "win32/dialogs.h"
#include "win32/frames.h"
#include "win32/loop.h"

#include <commctrl.h>

namespace lanterna::win32 {

namespace {

// The limits serve both the arrows' range and the clamp in setSize, so the two agree.
constexpr int SizeLowest = 0;
constexpr int SizeHighest = 7;

} // namespace

TfSty::TfSty(StyleEditorHost& host, HWND owner)
    : TableForm(StyleWindow)
    , presenter_(*this, host)
{
    createWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, owner,
                 {StyleWindow.clientWidth, StyleWindow.clientHeight}, false);
    buildControls();
    // Setting a check by message sends no BN_CLICKED, so this marks the first element without
    // running pressElement.
    SendMessageA(Form::control(ElementButtonNames.front()), BM_SETCHECK, BST_CHECKED, 0);
    setTabOrder(StyleTabOrder);
    connectHandlers();
    presenter_.FormCreate();
}

// The size field's arrows, made just after it so that they lie beside it.
void TfSty::controlMade(const ControlSpec& row, HWND field)
{
    if (row.kind != ControlKind::SpinEdit)
        return;
    // Made with no size: on UDM_SETBUDDY the arrows place themselves at the field's right edge,
    // because of UDS_ALIGNRIGHT, and take their width from it. UDS_SETBUDDYINT makes them write
    // each new position into the field as text.
    HWND arrows = CreateWindowExA(0, UPDOWN_CLASSA, nullptr,
                                  WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT
                                      | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                  0, 0, 0, 0, hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(field), 0);
    SendMessageA(arrows, UDM_SETRANGE32, SizeLowest, SizeHighest);
}

void TfSty::connectHandlers()
{
    StylePresenter* const p = &presenter_;
    auto clicked = [this](StyleName name, std::function<void()> handler) {
        // The handler is moved into the stored lambda, as the parameter is gone once clicked
        // returns.
        onCommand(name, [handler = std::move(handler)](int code) {
            if (code == BN_CLICKED)
                handler();
        });
    };
    // The tag is the button's index in ElementButtonNames. It is captured by value and serves both
    // to find the button to hold down and to tell the presenter which element was chosen, so the
    // order of that table matters.
    for (int tag = 0; tag < static_cast<int>(ElementButtonNames.size()); ++tag)
        Form::onCommand(ElementButtonNames[static_cast<std::size_t>(tag)], [this, tag](int code) {
            if (code == BN_CLICKED)
                pressElement(tag);
        });
    clicked("bColor", [p] { p->bColorClick(); });
    for (const FontFlagFacts& facts : FontFlagTable)
        clicked(FlagBoxNames[FontFlagIndex(facts.flag)],
                [p, flag = facts.flag] { p->cFlagClick(flag); });
    clicked("bOk", [p] { p->bOkClick(); });
    clicked("bCancel", [p] { p->bCancelClick(); });
    onCommand("cbFont", [p](int code) {
        if (code == CBN_SELCHANGE)
            p->cbFontChange();
    });
}

// The buttons are set before the presenter is told, so it runs with the new element already
// marked.
void TfSty::pressElement(int tag)
{
    // One group: the pressed button stays down, the others come up.
    for (std::size_t i = 0; i < ElementButtonNames.size(); ++i)
        SendMessageA(Form::control(ElementButtonNames[i]), BM_SETCHECK,
                     static_cast<int>(i) == tag ? BST_CHECKED : BST_UNCHECKED, 0);
    presenter_.bBackClick(tag);
}

bool TfSty::previewMessage(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN))
        return false;
    // GetKeyState sets the high bit while a key is down; joining the three results and masking
    // once tells whether at least one of Shift, Ctrl and Alt is held.
    const bool modifiers = (GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU))
                           & 0x8000;
    // The presenter's answer is returned as it is, so a key it declines is reported as not
    // handled, like the other keys above.
    return presenter_.FormKeyDown(msg.wParam == VK_ESCAPE ? KeyEscape : KeyReturn, modifiers);
}

void TfSty::paintFrames(HDC dc)
{
    DrawBevelLine(dc, placeOf("Bevel1"), true);
}

// --- StyleView ------------------------------------------------------------

void TfSty::setCaption(const std::string& caption)
{
    SetWindowTextA(hwnd(), caption.c_str());
}
std::string TfSty::name() const
{
    return WindowText(control("eName"));
}
void TfSty::setName(const std::string& name)
{
    SetWindowTextA(control("eName"), name.c_str());
}
std::vector<std::string> TfSty::installedFonts() const
{
    return InstalledScreenFonts();
}

// Adds to the entries already in the list and does not empty it first.
void TfSty::showFonts(const std::vector<std::string>& fonts)
{
    for (const std::string& font : fonts)
        SendMessageA(control("cbFont"), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font.c_str()));
}

// Position -1 clears the selection, and shownFont then returns an empty string.
void TfSty::selectFont(int position, const std::string&)
{
    // A drop-down list shows only its entries, so an absent face shows as none.
    SendMessageA(control("cbFont"), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

std::string TfSty::shownFont() const
{
    HWND fonts = control("cbFont");
    const LRESULT position = SendMessageA(fonts, CB_GETCURSEL, 0, 0);
    if (position == CB_ERR)
        return {};
    // CB_GETLBTEXTLEN leaves out the closing null, which CB_GETLBTEXT writes all the same. For
    // "Arial" the length is 5, the buffer 6, and the last resize brings the text back to 5.
    std::string text(
        static_cast<std::size_t>(SendMessageA(fonts, CB_GETLBTEXTLEN, position, 0)) + 1, '\0');
    SendMessageA(fonts, CB_GETLBTEXT, position, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    return text;
}

void TfSty::setSize(std::int32_t size)
{
    // A size outside the range is shown as the nearest limit: 9 appears as 7 and -2 as 0.
    const std::int32_t shown = size < SizeLowest    ? SizeLowest
                               : size > SizeHighest ? SizeHighest
                                                    : size;
    SetWindowTextA(control("eSize"), std::to_string(shown).c_str());
}

std::string TfSty::sizeText() const
{
    return WindowText(control("eSize"));
}

void TfSty::enableFlags(bool enabled)
{
    for (StyleName name : FlagBoxNames)
        EnableWindow(control(name), enabled);
}

void TfSty::checkFlags(FontFlags flags)
{
    // FontFlagIndex finds a flag's box here, in isFlagChecked and in connectHandlers, so
    // FlagBoxNames must keep the order it gives. Setting the checks sends no click back to the
    // presenter.
    for (const FontFlagFacts& facts : FontFlagTable)
        SendMessageA(control(FlagBoxNames[FontFlagIndex(facts.flag)]), BM_SETCHECK,
                     flags.has(facts.flag) ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TfSty::isFlagChecked(FontFlag flag) const
{
    return SendMessageA(control(FlagBoxNames[FontFlagIndex(flag)]), BM_GETCHECK, 0, 0)
           == BST_CHECKED;
}

void TfSty::setSwatch(std::int32_t color)
{
    SetShapeColor(control("shape"), color);
}

void TfSty::setSampleBackground(std::int32_t color)
{
    SetShapeColor(control("sDemo"), color);
    // The look is read, changed in one part and written back, here and in the two methods below,
    // so that each keeps what the others have set. Building a new SampleLook instead would lose
    // the face, ink and flags.
    SampleLook look = SampleLookOf(control("lDemo"));
    look.ground = color;
    SetSampleLook(control("lDemo"), look);
}

void TfSty::setSampleFace(const std::string& face)
{
    SampleLook look = SampleLookOf(control("lDemo"));
    look.face = face;
    SetSampleLook(control("lDemo"), look);
}

void TfSty::setSampleText(std::int32_t color, FontFlags flags)
{
    SampleLook look = SampleLookOf(control("lDemo"));
    look.ink = color;
    look.flags = flags;
    SetSampleLook(control("lDemo"), look);
}

std::optional<std::int32_t> TfSty::runColorDialog(std::int32_t preset)
{
    return RunColorDialog(hwnd(), preset);
}

void TfSty::closeDialog(bool accepted)
{
    // Stored before close(), so the answer is already in place when the window starts to go.
    accepted_ = accepted;
    close();
}

void RunStyleEditor(StyleEditorHost& host, HWND owner)
{
    // Declared first, so the focus goes back once the editor is gone.
    const FocusReturn focusReturn;
    TfSty editor(host, owner);
    RunModal(editor, owner);
}

} // namespace lanterna::win32
