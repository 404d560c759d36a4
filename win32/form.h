#pragma once
// A top-level window built from a layout table: a base that owns the HWND,
// controls made from one argument struct, events handed to small callbacks. The base turns the
// system's messages into calls: commands by control name, owner drawing, colours, tool tips, the
// default button, Alt+letter accelerators and the tab order. A form decides nothing.

#include "shell/layout.h"
#include "win32/dpi.h"

#include <windows.h>

#include <functional>
#include <string>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace lanterna::win32 {

// The system control a kind of the tables becomes.
struct ControlClass {
    const char* className;
    DWORD style;
    DWORD exStyle = 0;
    int extraHeight = 0; // a drop-down list's height includes its open list
};

// The class of a kind; nullptr for the kinds the window draws itself (panels,
// bevels) or makes itself (the preview).
const ControlClass* ClassOf(ControlKind kind);

class Form {
public:
    Form(const WindowSpec& window, std::span<const ControlSpec> controls);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    HWND hwnd() const { return hwnd_; }
    // The DPI the window is laid out for.
    int dpi() const { return dpi_; }
    HWND control(std::string_view name) const;
    int controlId(std::string_view name) const;
    bool closed() const { return closed_; }

    // Messages on their way to this window or one of its controls, before
    // the dialog keys; true when the form used the message.
    virtual bool previewMessage(const MSG& msg);
    // Alt plus `letter`: clicks the enabled control whose caption marks it.
    bool clickMnemonic(char letter);

    // The form of a window, or of the window's top-level window.
    static Form* Of(HWND window);

protected:
    // The top-level window itself, at the centre of the work area; `size` is
    // the outer size when `outer`, else the client size.
    void createWindow(DWORD style, DWORD exStyle, HWND owner, SIZE size, bool outer);
    // Every control of the table that is a system control, the last row
    // first: a control made earlier lies above one made later, so members
    // lie above their group boxes and a sample above its ground.
    void buildControls();
    // Called for each control as it is made, before the next.
    virtual void controlMade(const ControlSpec&, HWND) { }
    // The window's tool-tip control.
    HWND tips() const { return tips_; }
    void onCommand(std::string_view name, std::function<void(int code)> handler);
    void setTabOrder(std::span<const char* const> names);
    void setDefaultButton(std::string_view name);
    // Hides the window and ends its modal run; the owner destroys it.
    void close();

    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The frames (panels, bevels) this window draws itself.
    virtual void paintFrames(HDC) { }
    // A brush for a control's background, or nullptr for the usual colour.
    virtual HBRUSH controlBrush(HWND, HDC) { return nullptr; }

    // Called once the controls are laid out for a new DPI, for what the
    // window places itself.
    virtual void dpiChanged() { }

    const ControlSpec& row(std::string_view name) const;
    // A control's place in the client area at the window's DPI.
    RECT placeOf(std::string_view name) const;
    // Pixels at 96 dpi at the window's DPI, and back.
    int scaled(int pixels) const;
    RECT scaled(const Place& place) const;
    int unscaled(int pixels) const;

private:
    // Where a control goes and the font it shows at the window's DPI.
    struct ControlLook {
        RECT place;
        HFONT font;
    };
    ControlLook lookOf(const ControlSpec& control, const ControlClass& kind) const;
    void relayout();
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND add(const ControlSpec& control, const ControlClass& made);
    LRESULT colourStatic(HWND control, HDC dc);
    void addHint(HWND control, const char* hint);
    void paint();

    const WindowSpec& window_;
    std::span<const ControlSpec> controls_;
    HWND hwnd_ = nullptr;
    HWND tips_ = nullptr;
    int dpi_;
    // The text of a tool tip asked for by callback, kept while it shows.
    std::string tipText_;
    std::map<int, std::function<void(int)>> commands_;
    int defaultId_ = 0;
    bool closed_ = false;
};

// A form whose controls a window takes by names the compiler finds in
// `Controls`: a misspelt name does not compile.
template <const auto& Controls>
class TableForm : public Form {
public:
    using Name = ControlName<Controls>;

    explicit TableForm(const WindowSpec& window)
        : Form(window, Controls)
    {
    }
    HWND control(Name name) const { return Form::control(name); }
    int controlId(Name name) const { return Form::controlId(name); }

protected:
    void onCommand(Name name, std::function<void(int code)> handler)
    {
        Form::onCommand(name, std::move(handler));
    }
    void setDefaultButton(Name name) { Form::setDefaultButton(name); }
    RECT placeOf(Name name) const { return Form::placeOf(name); }
};

// The hourglass over every window of the program while it is on.
void ShowWaitCursor(bool waiting);
bool WaitCursorShown();

} // namespace lanterna::win32
