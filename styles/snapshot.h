#pragma once
// What a coloured conversion run takes from a stored style.

#include "convert/run.h"

#include <cstdint>

namespace lanterna {

// Reads style `styleIndex` value by value, each read its own registry call,
// in the order the page needs them. A missing "Font Name" reads as ""; any
// other missing or mistyped value raises ERegistryException with the
// registry's message, so a run never starts on half a style.
StyleSnapshot TakeStyleSnapshot(std::int32_t styleIndex);

} // namespace lanterna
