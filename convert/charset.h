#pragma once
// What a page may declare as its character set.

#include <string_view>

namespace lanterna {

// True for a registered character set name's spelling: 1 to 40 letters,
// digits and the marks a MIME charset name may hold (! # $ % & ' + - ^ _ `
// { } ~), so nothing given can break out of the page's head.
bool IsCharsetName(std::string_view name);

} // namespace lanterna
