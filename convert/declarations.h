#pragma once
// The types, procedures and functions a source declares at the top level of
// its unit or program, for the anchors a published page gives them. The
// source is read as the highlighter marks it up, so a name inside a comment,
// a string or an asm block is never taken, and what counts as a reserved
// word is what the page shows as one.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

struct Declaration {
    // As written at its first declaration.
    std::string name;
    // The line of that declaration, from 1, as the page numbers its lines.
    std::size_t line = 0;

    bool operator==(const Declaration&) const = default;
};

// In order of their lines. Each name once (letter case ignored), where it
// is first declared: a procedure of a unit's interface at its heading
// there, not at its body; a forward class declaration ("TFoo = class;")
// gives way to the class's own. Nested routines, method bodies
// ("TFoo.Bar"), the members of classes and records and procedural types
// are no declarations of the unit's own. Generic types ("TList<T> =
// class", "generic TList<T> = class") go by their name.
std::vector<Declaration> FindDeclarations(std::string_view text);

// Where a publishing run hears of the declarations of each page it writes.
// A run of several jobs calls it from all of them at once.
using DeclarationSink =
    std::function<void(std::string_view sourcePath, std::vector<Declaration> declarations)>;

} // namespace lanterna
