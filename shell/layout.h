#pragma once
// A window's controls as data: every face of a window (the Qt one, a plain
// Win32 one) builds its controls from the same table, so places, captions,
// accelerators, hints, fonts and the tab order are written once.

#include <cstdint>
#include <span>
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

struct ControlSpec {
    constexpr ControlSpec(const char* name, const char* parent, Place place, const char* text = "",
                          const char* hint = "", FontSpec font = {},
                          unsigned anchors = AnchorTopLeft,
                          std::int32_t textColor = WindowTextColor)
        : name(name)
        , parent(parent)
        , place(place)
        , text(text)
        , hint(hint)
        , font(font)
        , anchors(anchors)
        , textColor(textColor)
    {
    }

    const char* name;   // the object name, and the control's id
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

} // namespace lanterna
