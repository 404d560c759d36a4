#pragma once
// Markup that colours through a style sheet in the page's head: one short
// element per marked token instead of its font tag and its font flags' tags.

#include "convert/fontflags.h"
#include "convert/markup.h"

#include <span>
#include <string>
#include <string_view>

namespace lanterna {

struct CssMarkup {
    MarkupTable markup;
    // The head's STYLE block, every line ending with CR LF.
    std::string styleBlock;
};

// The tags and the rules that give them the look of `looks`, built from the
// same values so the two cannot drift apart. Only the marked elements get
// either, and rules only those that `syntax` marks; the page keeps its own
// background and text colour.
CssMarkup MakeCssMarkup(const ElementLooks& looks, Syntax syntax = Syntax::Classic);

// The rules of MakeCssMarkup's style block, each followed by `lineEnd`: a
// style sheet of its own for the classes of a --css fragment.
std::string StyleSheetRules(const ElementLooks& looks, std::string_view lineEnd,
                            Syntax syntax = Syntax::Classic);

// The declarations `flags` add to a rule, each led by ";", in the order of
// `table`. Flags that give one property a value share one declaration, their
// values joined by spaces ("text-decoration:underline line-through"): a
// second declaration of the property would replace the first.
std::string FontFlagDeclarations(FontFlags flags,
                                 std::span<const FontFlagFacts> table = FontFlagTable);

} // namespace lanterna
