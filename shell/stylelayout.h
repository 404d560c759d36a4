/*
 * Holds the style editor dialog as constant tables. An entry of StyleControls gives a control's
 * name, its parent (null for the window itself), its place and size, and, where it has them, its
 * caption and font. The other tables refer to controls by those same name strings, so a name has
 * to be spelled alike in each of them. StyleControl finds one entry by name.
 */
#pragma once
// The style editor's controls, places, captions, fonts and tab order.

#include "shell/layout.h"

#include <array>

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
    ControlSpec{"Label2", nullptr, {8, 8, 0, 0}, "Name"},
    ControlSpec{"eName", nullptr, {48, 8, 225, 21}},
    ControlSpec{"GroupBox2", nullptr, {8, 40, 265, 97}, "Font"},
    ControlSpec{"Label1", "GroupBox2", {8, 24, 0, 0}, "Name"},
    ControlSpec{"cbFont", "GroupBox2", {40, 24, 217, 21}},
    ControlSpec{"Label3", "GroupBox2", {8, 56, 0, 0}, "Size"},
    ControlSpec{"eSize", "GroupBox2", {40, 56, 41, 22}},
    ControlSpec{"Label4", "GroupBox2", {88, 56, 0, 0}, "(Html type)"},
    ControlSpec{"GroupBox1", nullptr, {8, 148, 265, 181}, "Colors"},
    ControlSpec{"bBack", "GroupBox1", {8, 24, 97, 19}, "&Background"},
    ControlSpec{"bComment", "GroupBox1", {8, 42, 97, 19}, "&Comment"},
    ControlSpec{"bReserved", "GroupBox1", {8, 60, 97, 19}, "&Reserved"},
    ControlSpec{"bIdentifier", "GroupBox1", {8, 78, 97, 19}, "&Identifier"},
    ControlSpec{"bSymbol", "GroupBox1", {8, 96, 97, 19}, "&Symbol"},
    ControlSpec{"bString", "GroupBox1", {8, 114, 97, 19}, "S&tring"},
    ControlSpec{"bNumber", "GroupBox1", {8, 132, 97, 19}, "&Number"},
    ControlSpec{"bAssembler", "GroupBox1", {8, 150, 97, 19}, "&Assembler"},
    ControlSpec{"Bevel1", "GroupBox1", {115, 24, 3, 145}},
    ControlSpec{"bColor", "GroupBox1", {126, 24, 75, 23}, "Color..."},
    ControlSpec{"shape", "GroupBox1", {208, 24, 47, 23}},
    ControlSpec{"cBold", "GroupBox1", {126, 56, 97, 17}, "Bold"},
    ControlSpec{"cItalic", "GroupBox1", {126, 80, 97, 17}, "Italic"},
    ControlSpec{"cUnder", "GroupBox1", {126, 104, 97, 17}, "Underline"},
    ControlSpec{"sDemo", "GroupBox1", {126, 129, 128, 39}},
    ControlSpec{"lDemo", "GroupBox1", {131, 138, 118, 21}, "Little test", "", SampleFont},
    ControlSpec{"bOk", nullptr, {199, 338, 75, 23}, "OK"},
    ControlSpec{"bCancel", nullptr, {8, 338, 75, 23}, "Cancel"},
};

// The element buttons, by tag (the element's number); they take no focus.
inline constexpr std::array<const char*, 8> ElementButtonNames{
    "bBack", "bComment", "bReserved", "bIdentifier", "bSymbol", "bString", "bNumber", "bAssembler",
};

// Element buttons are left out because they take no focus.
inline constexpr std::array StyleTabOrder{
    "eName", "cbFont", "eSize", "bColor", "cBold", "cItalic", "cUnder", "bOk", "bCancel",
};

const ControlSpec& StyleControl(std::string_view name);

} // namespace lanterna
