#pragma once
// What the style editor needs from the window that opens it.

#include <cstdint>
#include <string>

namespace lanterna {

class StyleEditorHost {
public:
    virtual ~StyleEditorHost() = default;

    // True when the editor was opened to make a new style, false to edit the
    // current one. Fixed while the editor is open.
    virtual bool isNewStyle() const = 0;
    // Number of the current style (-1 when none is selected).
    virtual std::int32_t currentStyleIndex() const = 0;
    // After a new style has been stored under the next number: appends its
    // name to the style list, selects it and makes it the current style.
    virtual void addStyleToList(const std::string& name) = 0;
};

} // namespace lanterna
