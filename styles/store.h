#pragma once
// The stored styles: where they live in the hive, the built-in style
// "Default", and the first-run steps that make sure at least one style exists.
// Styles are never held in memory; every caller reads them afresh.
//
// A value that "cannot be read" below is one the registry answers with
// ERegistryException: missing, or stored as another type. A store that
// cannot be used at all (locked past the wait, damaged, forbidden) is never
// such an answer: every function here raises ESettingsStoreUnusable for it,
// the readers included, so it never passes for a value not yet stored.

#include "convert/syntax.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lanterna {

// The key, below the current user's root, that holds everything the program stores.
inline constexpr const char* StyleKeyRoot = "Software\\Vestrand\\Lanterna";

// Key of style `styleIndex`: StyleKeyRoot + "\Style_" + the number in decimal
// (a negative number keeps its minus sign).
std::string StyleKey(std::int32_t styleIndex);

// Writes the built-in style "Default" under `styleIndex`, unless that style's
// key already exists: an existing style is never repaired, however
// incomplete. Raises ERegistryException when a write fails.
void defaultstyle(std::int32_t styleIndex);

// The style count, after making sure the store is usable: a count that is
// missing, not a number or 0 becomes 1, and style 0 gets the built-in values
// when its key is missing. A negative count is left as it is and returned.
// A store set up before is only read; the first run writes in one
// transaction. A store that cannot be used raises ESettingsStoreUnusable and
// is never taken for a new one.
std::int32_t EnsureStyleStore();

// The count of a store the first run has set up; nothing when
// EnsureStyleStore has the first run to do (a count missing, not a number or
// 0). It only reads, so a writer elsewhere holds it up only while that
// writer commits, and a store this user may not write can be read.
std::optional<std::int32_t> ReadSetUpStyleCount();

// "Name" of styles 0 to count-1 in order; a missing name gives "" (and the
// read leaves that style's key behind, empty). Raises when a name is not text.
std::vector<std::string> ReadStyleNames(std::int32_t count);

// The stored "LastStyle", or nothing when it cannot be read (missing, or not
// a REG_DWORD). Writes nothing.
std::optional<std::int32_t> ReadLastStyle();

// The folder files were last added from ("LastFolder", beside "LastStyle"),
// or "" when none is stored or it cannot be read (stored as anything but
// text). Writes nothing.
std::string ReadLastFolder();
// Records `folder` as "LastFolder".
void WriteLastFolder(const std::string& folder);

// The syntax the main window reads sources by ("Syntax", beside
// "LastFolder", as "classic" or "modern"): the classic one when none is
// stored or the stored value is no such text. Writes nothing. The command
// line never reads it: there --syntax alone decides.
Syntax ReadSyntax();
// Records `syntax` as "Syntax".
void WriteSyntax(Syntax syntax);

// Deletes style `styleIndex` and moves every style behind it down one number,
// each with all its values, then lowers "Styles" by one and returns the new
// count, in one transaction on the SQLite hive: a failure leaves every style
// as it was. The registry keeps each write, so each style is copied to its
// new number before its old key goes, and an interruption at any point loses
// no other style (at worst one style is listed twice, or the number being
// refilled is left without values). Raises ERegistryException when "Styles"
// cannot be read or a write fails.
std::int32_t RemoveStyle(std::int32_t styleIndex);

// Undoes a new style that failed half-way after it took number
// `styleIndex` (so "Styles" went from styleIndex to styleIndex + 1): lowers
// "Styles" again and removes the style's key, but only while "Styles" still
// says styleIndex + 1, so a style someone else added since is never touched.
// The count goes down first: a key left over behind the count is never
// listed. Best effort: raises nothing, and stops at the first failure.
void TakeBackNewStyle(std::int32_t styleIndex) noexcept;

} // namespace lanterna
