#pragma once
// A conversion run without a window: every source of a list becomes a page
// beside it. The command-line tool and the main window both drive it.

#include "convert/markup.h"
#include "convert/page.h"
#include "convert/pagefile.h"
#include "convert/stamp.h"
#include "support/lefttemporaries.h"
#include "support/paths.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lanterna {

// What a coloured run takes from a style, read once before the first file.
struct StyleSnapshot {
    PageSettings settings;
    MarkupTable markup;
    // Every element's colour text and flags, from which `markup` was built:
    // a run that colours through a style sheet builds its own from them.
    ElementLooks looks{};
};

using StampProvider = std::function<std::string()>;

struct RunSettings {
    // Nothing gives a plain run, which never touches the registry.
    std::optional<StyleSnapshot> style;
    std::string_view separators = NativePathSeparators;
    // Asked once per page, when the page's head is built.
    StampProvider stamp = CurrentGeneratorStamp;
    // What a publishing run adds to every page.
    PageExtras extras;
    // The folders the run has cleared of what killed runs left there, each
    // before its first page. Copies of the settings share it, so a run is
    // one set of settings and its copies. Empty: nothing is cleared.
    std::shared_ptr<LeftTemporaries> leftTemporaries = std::make_shared<LeftTemporaries>();
};

struct FileOutcome {
    std::string sourcePath;
    // The page written; empty when the file failed.
    std::string pagePath;
    // Why no page was written, in words a user can act on; empty on success.
    std::string failure;

    bool written() const { return failure.empty(); }
};

// The failure of `outcome` for a user: led by the source path, unless the
// failure names that path already ("Cannot open file PATH: reason").
std::string FailureLine(const FileOutcome& outcome);

inline constexpr const char* PageReplacesSourceMessage =
    "The page would replace its own source file";

// Converts one source to the page at `pagePath`, or at PagePath when it is
// empty; never throws: a failure is in the outcome, in words a user can act
// on. The file starts with a fresh highlighter state, so a page depends on
// its own source only. A source that is its own page is refused and left
// alone. The folders of a page given are created as needed. Safe to call
// from several threads at once for sources with different pages, as long as
// `settings.stamp` and the links of `settings.extras` are.
FileOutcome ConvertFile(const std::string& sourcePath, const RunSettings& settings,
                        const std::string& pagePath = {});

// The page ConvertFile would write for the source at `sourcePath`, whose
// text is `sourceText`, handed to `sink` in order as it is built, by the
// builder or by a thread of its own (`writer`): for a page that goes
// elsewhere than a file. Throws what PutPage and the sink throw.
void PutRunPage(const std::string& sourcePath, std::string_view sourceText,
                const RunSettings& settings, const PageSink& sink,
                PageWriter writer = PageWriter::Builder);

} // namespace lanterna
