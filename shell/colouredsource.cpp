#include "shell/colouredsource.h"

#include "convert/page.h"

#include <exception>
#include <string_view>

namespace lanterna {

ColouredSource ColouredPreview(const std::string& sourcePath,
                               const std::optional<StyleSnapshot>& style, std::size_t limit)
{
    SourceReader reader;
    std::string_view text;
    try {
        text = reader.read(sourcePath);
    } catch (const std::exception&) {
        return {};
    }
    RunSettings settings;
    settings.style = style;
    settings.stamp = [] { return std::string(); };
    settings.extras.format = OutputFormat::Rtf;
    ColouredSource shown;
    PutRunPage(sourcePath, text.substr(0, PreviewLength(text, limit)), settings,
               [&](std::string_view piece) { shown.rtf += piece; });
    const PageSettings& page = style ? style->settings : PageSettings::Plain();
    shown.background = ParseHtmlColor(page.BackgroundColor);
    return shown;
}

} // namespace lanterna
