#pragma once
// Which words of a source are unit names: those of `uses` clauses and the
// name of the program, unit or library heading. The highlighter shows it
// the words and symbols it meets as code (never those inside comments or
// strings), line after line, and writes a link around each name it gives a
// link. It also finds the file name of an include directive, for the
// highlighter to link inside the comment.

#include "convert/includedirective.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lanterna {

// The relative link from the page of `sourcePath` to the page of the unit
// `unitName` (as written), whose `in 'file'` text is `inFile` (empty when
// the clause has none); nothing leaves the name plain.
using UnitLinkFunction = std::function<std::optional<std::string>(
    std::string_view sourcePath, std::string_view unitName, std::string_view inFile)>;

class UnitLinker {
public:
    // Both must outlive the linker: one linker serves one source.
    UnitLinker(const UnitLinkFunction& link, std::string_view sourcePath);
    // Links include directives too; either function may be empty, and
    // then gives no link.
    UnitLinker(const UnitLinkFunction& link, const IncludeLinkFunction& include,
               std::string_view sourcePath);

    struct Link {
        // The name's stretch of the line, tabs before it left out.
        std::size_t start;
        std::size_t end;
        std::string href;
    };

    // The scanner met the word characters line[start, end). Returns the
    // link when they begin a unit name that has one. A name is identifiers
    // joined by dots ("System.SysUtils"), on one line, followed by the line
    // end, a blank or a symbol other than "$"; its `in 'file'` counts when
    // it follows on the same line, after blanks only.
    std::optional<Link> word(std::string_view line, std::size_t start, std::size_t end);
    // The scanner met a run of symbols: "," and ";" move a clause on.
    void symbols(std::string_view run);
    // The scanner met a "{" or "(*" comment whose body is line[from, to),
    // closed on the same line. Returns the link around the file name when
    // the comment is an include directive whose file has a page.
    std::optional<Link> comment(std::string_view line, std::size_t from, std::size_t to) const;

private:
    enum class Expect { Nothing, HeadingName, UsedName, Separator };

    void keyword(std::string_view word);
    std::optional<Link> name(std::string_view line, std::size_t start);

    const UnitLinkFunction& link_;
    const IncludeLinkFunction* include_ = nullptr;
    std::string_view sourcePath_;
    Expect expect_ = Expect::Nothing;
};

} // namespace lanterna
