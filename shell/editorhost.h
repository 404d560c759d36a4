#pragma once
// What the style editor needs from the window that opens it.

#include "styles/draft.h"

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
    // OK: stores the style, a new one under the next number (then listed,
    // selected and made current) or over the current one (its new name then
    // listed at once). Raises EStylesChangedElsewhere, writing nothing, when
    // the store no longer matches the list; raises on any failure to store.
    // The list shows what the store holds either way, so OK again stores
    // the style by the reloaded list: a new one under the number that is
    // next now, an edited one over the style where it is listed now, or as
    // a new one when the reload found it no more.
    virtual void storeStyle(const StyleFields& fields, EditorState& state) = 0;
};

} // namespace lanterna
