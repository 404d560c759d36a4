#pragma once
// A style's values as the settings store holds them: each value of the
// table (styles/layout.h) under its key and its registry name. Apart from
// the table itself, so that what only needs a style's values in memory links
// no registry.

#include "styles/layout.h"

#include <string>

namespace lanterna {

// Key that holds `value` in the style stored at `styleKey`.
std::string StyleValueKey(const std::string& styleKey, const StyleValue& value);

// One registry read of `value` into `style`, with the registry's exceptions:
// a missing text reads as "", a missing number or flag raises
// ERegistryException, and so does a value of the wrong kind. A value of a
// LaterElement that cannot be read is its stand-in's, which `style` must
// hold already (the stored order reads it first).
void ReadStyleValue(const std::string& styleKey, const StyleValue& value, Style& style);

// One registry write of `value` from `style`; a failed write raises.
void WriteStyleValue(const std::string& styleKey, const StyleValue& value, const Style& style);

} // namespace lanterna
