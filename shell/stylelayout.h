#pragma once
// The style editor's controls, places, captions, fonts and tab order.

#include "convert/fontflags.h"
#include "shell/layout.h"

#include <array>
#include <cstddef>
#include <utility>

namespace lanterna {

inline constexpr FontSpec Tahoma11{"Tahoma", 11};
// Starting font of lDemo, the sample text; the presenter later gives the sample the face shown in
// cbFont.
inline constexpr FontSpec SampleFont{"Tahoma", 16};

// Encloses the controls: the groups end at 8 + 265 = 273, which leaves 8 of the width on the
// right, and the buttons end at 338 + 23 = 361 of 368.
inline constexpr WindowSpec StyleWindow{"fSty", "New Style", 281, 368, Tahoma11};
// Replaces the window's starting caption when loadForEdit opens an existing style.
inline constexpr const char* EditStyleCaption = "Edit Style";

// Parents come before their children. The element buttons follow in element
// order, so a button's place among them is its tag.
inline constexpr std::array StyleControls{
    ControlSpec{"Label2", ControlKind::Label, nullptr, {8, 8, 0, 0}, "Name"},
    ControlSpec{"eName", ControlKind::Edit, nullptr, {48, 8, 225, 21}},
    ControlSpec{"GroupBox2", ControlKind::GroupBox, nullptr, {8, 40, 265, 97}, "Font"},
    ControlSpec{"Label1", ControlKind::Label, "GroupBox2", {8, 24, 0, 0}, "Name"},
    ControlSpec{"cbFont", ControlKind::DropDown, "GroupBox2", {40, 24, 217, 21}},
    ControlSpec{"Label3", ControlKind::Label, "GroupBox2", {8, 56, 0, 0}, "Size"},
    ControlSpec{"eSize", ControlKind::SpinEdit, "GroupBox2", {40, 56, 41, 22}},
    ControlSpec{"Label4", ControlKind::Label, "GroupBox2", {88, 56, 0, 0}, "(Html type)"},
    ControlSpec{"GroupBox1", ControlKind::GroupBox, nullptr, {8, 148, 265, 181}, "Colors"},
    ControlSpec{"bBack", ControlKind::Toggle, "GroupBox1", {8, 24, 97, 19}, "&Background"},
    ControlSpec{"bComment", ControlKind::Toggle, "GroupBox1", {8, 42, 97, 19}, "&Comment"},
    ControlSpec{"bReserved", ControlKind::Toggle, "GroupBox1", {8, 60, 97, 19}, "&Reserved"},
    ControlSpec{"bIdentifier", ControlKind::Toggle, "GroupBox1", {8, 78, 97, 19}, "&Identifier"},
    ControlSpec{"bSymbol", ControlKind::Toggle, "GroupBox1", {8, 96, 97, 19}, "&Symbol"},
    ControlSpec{"bString", ControlKind::Toggle, "GroupBox1", {8, 114, 97, 19}, "S&tring"},
    ControlSpec{"bNumber", ControlKind::Toggle, "GroupBox1", {8, 132, 97, 19}, "&Number"},
    ControlSpec{"bAssembler", ControlKind::Toggle, "GroupBox1", {8, 150, 97, 19}, "&Assembler"},
    ControlSpec{"Bevel1", ControlKind::Bevel, "GroupBox1", {115, 24, 3, 145}},
    ControlSpec{"bColor", ControlKind::Button, "GroupBox1", {126, 24, 75, 23}, "Color..."},
    ControlSpec{"shape", ControlKind::Shape, "GroupBox1", {208, 24, 47, 23}},
    ControlSpec{"cBold", ControlKind::CheckBox, "GroupBox1", {126, 56, 97, 17}, "Bold"},
    ControlSpec{"cItalic", ControlKind::CheckBox, "GroupBox1", {126, 80, 97, 17}, "Italic"},
    ControlSpec{"cUnder", ControlKind::CheckBox, "GroupBox1", {126, 104, 97, 17}, "Underline"},
    ControlSpec{"sDemo", ControlKind::Shape, "GroupBox1", {126, 129, 128, 39}},
    ControlSpec{"lDemo",
                ControlKind::Sample,
                "GroupBox1",
                {131, 138, 118, 21},
                "Little test",
                "",
                SampleFont},
    ControlSpec{"bOk", ControlKind::Button, nullptr, {199, 338, 75, 23}, "OK"},
    ControlSpec{"bCancel", ControlKind::Button, nullptr, {8, 338, 75, 23}, "Cancel"},
};

// The element buttons, by tag (the element's number); they take no focus.
inline constexpr std::array<const char*, 8> ElementButtonNames{
    "bBack", "bComment", "bReserved", "bIdentifier", "bSymbol", "bString", "bNumber", "bAssembler",
};

// Element buttons are left out because they take no focus.
inline constexpr std::array StyleTabOrder{
    "eName", "cbFont", "eSize", "bColor", "cBold", "cItalic", "cUnder", "bOk", "bCancel",
};

static_assert(AllInTable(StyleControls, ElementButtonNames));
static_assert(AllInTable(StyleControls, StyleTabOrder));

// A name of one of the style editor's controls, checked when compiled.
using StyleName = ControlName<StyleControls>;

// The font flags' check boxes, by flag: a box the flag table names but the
// layout table lacks does not compile.
inline constexpr auto FlagBoxNames = []<std::size_t... Flag>(std::index_sequence<Flag...>)
{
    return std::array<StyleName, FontFlagCount>{StyleName(FontFlagTable[Flag].checkBoxName)...};
}
(std::make_index_sequence<FontFlagCount>{});

const ControlSpec& StyleControl(std::string_view name);

} // namespace lanterna
