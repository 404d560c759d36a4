#pragma once
// The style editor's working copy of a style and the plain steps behind the
// dialog: the presets of a new style, loading a stored style into the copy,
// writing it back, and the font size the size field stands for. The window
// only shows this state and hands it the user's changes.

#include "styles/layout.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lanterna {

// What the editor keeps between openings. The flags of Background and
// Identifier are never loaded, stored or shown; they only sit in the arrays
// so that every array is indexed by the element number.
struct EditorState : ElementValues {
    StyleElement CurrentElement = StyleElement::Background;
    // Where OK writes: set when an edit opens, and by OK itself for a new style.
    std::string EditedStyleKey;
};

// The one copy for the whole program run: zero and empty at start, it
// outlives every dialog, and each opening overwrites what it loads.
EditorState& StyleEditorState();

// The built-in colours and flags, as a new style starts. The flags of
// Background and Identifier are left as they are.
void LoadBuiltInElements(EditorState& state);

// Reads the style at `styleKey` in StyleValueOrder. A missing "Name" or "Font
// Name" reads as empty text. The first value that is missing or of the wrong
// kind raises ERegistryException; what was read before it stays in `fields`
// and `state`, the rest is untouched. "Font Size" arrives clamped to 0..7.
void LoadStyle(const std::string& styleKey, StyleFields& fields, EditorState& state);

// Writes every value in StyleValueOrder, in one transaction on the SQLite
// hive. A failed write raises; the style is then as it was, or on the
// registry, which keeps each write, has the values written before it.
void StoreStyle(const std::string& styleKey, const StyleFields& fields, const EditorState& state);
void StoreStyle(const std::string& styleKey, const Style& style);

// Stores `style` under the next style number, as New's OK does, and returns
// the number, in one transaction on the SQLite hive. On the registry, which
// keeps each write, a failure half-way takes the number back while no one
// else has added a style since.
std::int32_t StoreNewStyle(const Style& style);

// Takes the next style number for a new style: reads "Styles" as n, writes
// n + 1 and returns n. Raises when "Styles" cannot be read, and then writes
// nothing.
std::int32_t ClaimNewStyleNumber();

inline constexpr std::int32_t MinFontSize = 0;
inline constexpr std::int32_t MaxFontSize = 7;

// The nearer bound for a size outside 0..7.
std::int32_t ClampFontSize(std::int64_t size);

// The size a typed text stands for: the integer it holds (an optional sign,
// then decimal digits), or 0 when it holds none; then clamped.
std::int32_t FontSizeFromText(std::string_view text);

// What OK stores as "Font Name": the face the font list shows, or, when it
// shows none, the name the style had when it was loaded. An edited style
// whose face is not installed keeps it until the user picks another one.
std::string FontNameToStore(const std::string& shown, const std::string& loaded);

} // namespace lanterna
