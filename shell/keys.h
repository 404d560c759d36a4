#pragma once
// The keys the windows react to, by their virtual-key codes; each face of a
// window turns its toolkit's key into one of these.

#include <cstdint>

namespace lanterna {

using VirtualKey = std::uint16_t;

inline constexpr VirtualKey NoKey = 0;
inline constexpr VirtualKey KeyReturn = 13;
inline constexpr VirtualKey KeyEscape = 27;
inline constexpr VirtualKey KeyDelete = 46;
inline constexpr VirtualKey KeyC = 'C';

} // namespace lanterna
