/*
 * Prints a stored style as a style file, or stores the style of such a file. ExportStyle has the
 * whole text before it writes, so a style that cannot be read leaves the output untouched.
 * Refusals leave as exceptions; the return value of ExportStyle tells whether the output took the
 * text.
 */
#include "cli/sharecommand.h"

#include "cli/convert_command.h"
#include "cli/options.h"
#include "cli/styleread.h"
#include "styles/stylefile.h"
#include "styles/styleshare.h"

namespace lanterna::cli {

int ExportStyle(const std::string& style, std::ostream& out, void (*keepBytes)())
{
    const std::string file = InOneReadOfTheStyles([&](std::int32_t count) {
        const std::int32_t number = StoredStyleOf(style, count);
        // StoredStyleOf stays outside the try: when it throws, there is no number yet to put
        // before the reason.
        try {
            return StyleFileText(ReadStoredStyle(number));
        } catch (const std::exception& error) {
            throw std::runtime_error("style " + std::to_string(number) + ": " + error.what());
        }
    });
    if (keepBytes)
        keepBytes();
    // The flush brings a failed write to light before the stream is tested.
    out << file << std::flush;
    return out ? AllWritten : SomethingFailed;
}

int ImportStyle(const std::string& path, bool replace, std::ostream& out)
{
    const Style style = ReadStyleFile(path);
    try {
        const ImportedStyle imported =
            lanterna::ImportStyle(style, replace ? NameTaken::Replace : NameTaken::Refuse);
        const std::string number = std::to_string(imported.styleIndex);
        out << (imported.replaced ? "Replaced style " + number + " " + Quoted(style.name)
                                  : "Imported " + Quoted(style.name) + " as style " + number)
            << '\n';
    } catch (const EStyleNameTaken& taken) {
        throw std::runtime_error(path + ": style " + std::to_string(taken.styleIndex())
                                 + " is called " + Quoted(taken.name())
                                 + " already; --replace overwrites it");
    }
    return AllWritten;
}

} // namespace lanterna::cli
