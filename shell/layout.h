#pragma once
// A window's controls as data: every face of a window (the Qt one, a plain
// Win32 one) builds its controls from the same table, so places, captions,
// accelerators, hints, fonts and the tab order are written once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace lanterna {

// Left, top, width, height in pixels at 96 dots per inch, inside the parent's
// client area. A width and height of 0: the control sizes itself to its text.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Place&) const = default;
};

// The edges a control keeps its distance to when the window is resized.
enum Anchor : unsigned {
    AnchorLeft = 1,
    AnchorTop = 2,
    AnchorRight = 4,
    AnchorBottom = 8,
    AnchorTopLeft = AnchorLeft | AnchorTop,
};

struct FontSpec {
    const char* face = nullptr; // nullptr: the parent's font
    int pixelHeight = 0;
};

inline constexpr std::int32_t WindowTextColor = -1;
inline constexpr std::int32_t Blue = 0xFF0000; // 0x00BBGGRR

// What a control is, whatever the toolkit: each face maps a kind to its own
// widget or window class.
enum class ControlKind {
    Panel,  // a frame of raised and lowered bevels around other controls
    Bevel,  // a raised line, across or upright as its place is wide or tall
    Button, // a push button drawn as the program's own
    Toggle, // a flat button of a group of which exactly one stays down
    CheckBox,
    Label, // one line of text
    Note,  // text wrapped over several lines, centred
    GroupBox,
    FileList, // the list of files, several selectable at once
    DropDown, // a list that drops down, picked from only
    Edit,     // one line of text to type
    SpinEdit, // a number to type or step with arrows
    Shape,    // a rectangle filled with a colour
    Sample,   // a sample text on its own ground
    Image,    // a picture
    ProgressBar,
    Preview, // the page viewer
};

struct ControlSpec {
    constexpr ControlSpec(const char* name, ControlKind kind, const char* parent, Place place,
                          const char* text = "", const char* hint = "", FontSpec font = {},
                          unsigned anchors = AnchorTopLeft,
                          std::int32_t textColor = WindowTextColor)
        : name(name)
        , kind(kind)
        , parent(parent)
        , place(place)
        , text(text)
        , hint(hint)
        , font(font)
        , anchors(anchors)
        , textColor(textColor)
    {
    }

    const char* name; // the object name, and the control's id
    ControlKind kind;
    const char* parent; // nullptr: the window itself
    Place place;
    const char* text; // caption; "&" marks the accelerator's letter
    const char* hint; // tool tip; empty: none
    FontSpec font;
    unsigned anchors;
    std::int32_t textColor;
};

struct WindowSpec {
    const char* name;
    const char* caption;
    int clientWidth;
    int clientHeight;
    FontSpec font;
};

// The control called `name` in `controls`; a name missing from the table is
// a programming error and raises std::out_of_range.
const ControlSpec& FindControl(std::span<const ControlSpec> controls, std::string_view name);

// The position of the control called `name` in `controls`. Where the compiler
// works it out (a constant name), a name missing from the table does not
// compile.
constexpr std::size_t ControlPosition(std::span<const ControlSpec> controls, std::string_view name)
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (name == controls[i].name)
            return i;
    }
    throw std::out_of_range("No control of this name in the table");
}

// Whether every one of `names` is a control of `controls`.
constexpr bool AllInTable(std::span<const ControlSpec> controls, std::span<const char* const> names)
{
    for (const char* name : names) {
        bool found = false;
        for (const ControlSpec& control : controls)
            found = found || std::string_view(name) == control.name;
        if (!found)
            return false;
    }
    return true;
}

// A name of a control of the table `Controls`, checked when the program is
// compiled: a face takes the controls it keeps handles to by such names, so a
// misspelt one is a compile error rather than a failure at run time.
template <const auto& Controls>
class ControlName {
public:
    consteval ControlName(const char* name)
        : text_(Controls[ControlPosition(Controls, name)].name)
    {
    }
    constexpr const char* text() const { return text_; }
    constexpr operator std::string_view() const { return text_; }

private:
    const char* text_;
};

} // namespace lanterna
