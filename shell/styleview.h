#pragma once
// What the style editor's presenter asks of the dialog it drives. A face of
// the dialog implements it in a few lines per call and decides nothing.
// Texts are the system's 8-bit text; colours are 0x00BBGGRR.

#include "convert/fontflags.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lanterna {

class StyleView {
public:
    virtual ~StyleView() = default;

    virtual void setCaption(const std::string& caption) = 0;

    // `eName`.
    virtual std::string name() const = 0;
    virtual void setName(const std::string& name) = 0;

    // `cbFont`: the installed screen fonts in the toolkit's order, the list
    // filled with them, the entry shown (-1: none, with `absentFace` named
    // as the face kept), and the text it shows.
    virtual std::vector<std::string> installedFonts() const = 0;
    virtual void showFonts(const std::vector<std::string>& fonts) = 0;
    virtual void selectFont(int position, const std::string& absentFace) = 0;
    virtual std::string shownFont() const = 0;

    // `eSize`: the value shown, and the text typed into it.
    virtual void setSize(std::int32_t size) = 0;
    virtual std::string sizeText() const = 0;

    // The flags' check boxes, named in FontFlagTable.
    virtual void enableFlags(bool enabled) = 0;
    virtual void checkFlags(FontFlags flags) = 0;
    virtual bool isFlagChecked(FontFlag flag) const = 0;

    // The swatch `shape`, and the sample: `sDemo` behind `lDemo`.
    virtual void setSwatch(std::int32_t color) = 0;
    virtual void setSampleBackground(std::int32_t color) = 0;
    virtual void setSampleFace(const std::string& face) = 0;
    virtual void setSampleText(std::int32_t color, FontFlags flags) = 0;

    // The colour dialog `cd`, preset to `preset`: the colour chosen, or
    // nothing when the user cancels.
    virtual std::optional<std::int32_t> runColorDialog(std::int32_t preset) = 0;

    // Ends the dialog: accepted after OK, rejected otherwise.
    virtual void closeDialog(bool accepted) = 0;
};

} // namespace lanterna
