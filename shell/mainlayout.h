#pragma once
// The main window's controls, places, captions, hints, fonts and tab order.

#include "shell/layout.h"

#include <array>

namespace lanterna {

inline constexpr FontSpec MsSansSerif{"MS Sans Serif", 11};
inline constexpr FontSpec Tahoma8{"Tahoma", 11};

inline constexpr WindowSpec MainWindow{"fPri", "Lanterna by Vestrand", 532, 371, MsSansSerif};

// Parents come before their children.
inline constexpr std::array MainControls{
    ControlSpec{"Panel1", ControlKind::Panel, nullptr, {0, 0, 532, 371}},
    ControlSpec{"bAdd",
                ControlKind::Button,
                "Panel1",
                {8, 10, 75, 23},
                "A&dd files...",
                "Select files to add",
                Tahoma8},
    ControlSpec{"bClear",
                ControlKind::Button,
                "Panel1",
                {88, 10, 75, 23},
                "Clear &files",
                "Clear all selected files",
                Tahoma8},
    ControlSpec{"bConvert",
                ControlKind::Button,
                "Panel1",
                {190, 10, 75, 23},
                "&Convert",
                "Convert only selected file"},
    ControlSpec{"bConvertAll",
                ControlKind::Button,
                "Panel1",
                {270, 10, 75, 23},
                "Convert &All",
                "Convert all files"},
    ControlSpec{"CorelButton4",
                ControlKind::Button,
                "Panel1",
                {445, 10, 75, 23},
                "About...",
                "About Lanterna",
                {},
                AnchorTop | AnchorRight},
    ControlSpec{
        "Label1", ControlKind::Label, "Panel1", {9, 37, 0, 0}, "Pascal file size:", "", Tahoma8},
    ControlSpec{"lPasSize",
                ControlKind::Label,
                "Panel1",
                {89, 37, 0, 0},
                "0",
                "",
                Tahoma8,
                AnchorTopLeft,
                Blue},
    ControlSpec{
        "Label2", ControlKind::Label, "Panel1", {193, 37, 0, 0}, "Html file size:", "", Tahoma8},
    ControlSpec{"lHtmSize",
                ControlKind::Label,
                "Panel1",
                {265, 37, 0, 0},
                "0",
                "",
                Tahoma8,
                AnchorTopLeft,
                Blue},
    ControlSpec{"lFiles", ControlKind::FileList, "Panel1", {8, 56, 337, 81}, "", "", Tahoma8},
    ControlSpec{
        "GroupBox1", ControlKind::GroupBox, "Panel1", {352, 40, 169, 97}, "Style", "", Tahoma8},
    ControlSpec{"cColor",
                ControlKind::CheckBox,
                "GroupBox1",
                {8, 19, 153, 17},
                "Font color and Font styles"},
    ControlSpec{"cb", ControlKind::DropDown, "GroupBox1", {8, 41, 153, 21}, "", "", Tahoma8},
    ControlSpec{
        "CorelButton1", ControlKind::Button, "GroupBox1", {8, 69, 41, 23}, "&New...", "New style"},
    ControlSpec{"CorelButton3",
                ControlKind::Button,
                "GroupBox1",
                {64, 69, 41, 23},
                "&Edit...",
                "Edit selected style"},
    ControlSpec{"CorelButton2",
                ControlKind::Button,
                "GroupBox1",
                {120, 69, 41, 23},
                "Dele&te",
                "Ask to delete selected style"},
    ControlSpec{"Bevel1",
                ControlKind::Bevel,
                "Panel1",
                {8, 144, 514, 3},
                "",
                "",
                {},
                AnchorTopLeft | AnchorRight},
    ControlSpec{"Panel2",
                ControlKind::Panel,
                "Panel1",
                {8, 152, 514, 209},
                "",
                "",
                {},
                AnchorTopLeft | AnchorRight | AnchorBottom},
    ControlSpec{"wb",
                ControlKind::Preview,
                "Panel2",
                {2, 2, 510, 205},
                "",
                "",
                {},
                AnchorTopLeft | AnchorRight | AnchorBottom},
};

// The one item of the file list's context menu, which calls lFilesCopyClick.
inline constexpr const char* CopyMenuCaption = "Copy as formatted text";

// The Tab key's order; it never moves into the preview.
inline constexpr std::array MainTabOrder{
    "bAdd", "bConvert",     "bConvertAll",  "lFiles",       "bClear",       "cColor",
    "cb",   "CorelButton1", "CorelButton3", "CorelButton2", "CorelButton4",
};

static_assert(AllInTable(MainControls, MainTabOrder));

// A name of one of the main window's controls, checked when compiled.
using MainName = ControlName<MainControls>;

const ControlSpec& MainControl(std::string_view name);

// Places of the three controls that follow the window's size, for a given
// size of the panel that fills the window: the separating line and the
// preview's frame keep 10 pixels to the right edge (the frame also to the
// bottom), the About button 12 pixels to the right edge.
struct StretchingPlaces {
    Place bevel;
    Place previewFrame;
    Place aboutButton;
};
StretchingPlaces PlacesForPanel(int width, int height);

} // namespace lanterna
