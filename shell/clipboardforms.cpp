#include "shell/clipboardforms.h"

#include <cstdio>
#include <numeric>

namespace lanterna {

namespace {

constexpr std::string_view HtmlFormatHeader = "Version:0.9\r\n"
                                              "StartHTML:%010zu\r\n"
                                              "EndHTML:%010zu\r\n"
                                              "StartFragment:%010zu\r\n"
                                              "EndFragment:%010zu\r\n";
constexpr std::string_view DocumentBeforeFragment = "<html><body>\r\n<!--StartFragment-->";
constexpr std::string_view DocumentAfterFragment = "<!--EndFragment-->\r\n</body></html>\r\n";

// The page of `format` as the run with `settings` writes it.
std::string RunPage(const std::string& sourcePath, std::string_view sourceText,
                    RunSettings settings, OutputFormat format, bool fragment)
{
    settings.extras.format = format;
    settings.extras.fragment = fragment;
    std::string page;
    PutRunPage(sourcePath, sourceText, settings, [&](std::string_view piece) { page += piece; });
    return page;
}

std::string HtmlFormatHeaderWith(std::size_t startHtml, std::size_t endHtml,
                                 std::size_t startFragment, std::size_t endFragment)
{
    std::string header(HtmlFormatHeader.size() + 4 * 10, '\0');
    const int written = std::snprintf(header.data(), header.size() + 1, HtmlFormatHeader.data(),
                                      startHtml, endHtml, startFragment, endFragment);
    header.resize(static_cast<std::size_t>(written));
    return header;
}

} // namespace

std::string TooLargeToCopyMessage(const std::string& sourcePath)
{
    return sourcePath + " is too large to copy: its formatted text would take more than "
           + std::to_string(ClipboardLimit / (1024 * 1024))
           + " MB on the clipboard. Convert it to a page instead.";
}

ClipboardForms CopiedForms(const std::string& sourcePath, std::string_view sourceText,
                           const RunSettings& settings)
{
    return {
        {ClipboardKind::Html, RunPage(sourcePath, sourceText, settings, OutputFormat::Html, true)},
        {ClipboardKind::Rtf, RunPage(sourcePath, sourceText, settings, OutputFormat::Rtf, false)},
        {ClipboardKind::PlainText, std::string(sourceText)},
    };
}

std::size_t TotalSize(const ClipboardForms& forms)
{
    return std::accumulate(
        forms.begin(), forms.end(), std::size_t{0},
        [](std::size_t sum, const ClipboardForm& form) { return sum + form.bytes.size(); });
}

std::string ClipboardHtmlFormat(std::string_view fragment)
{
    // Every offset is ten digits, so the header's length is known before
    // its numbers are.
    const std::size_t startHtml = HtmlFormatHeaderWith(0, 0, 0, 0).size();
    const std::size_t startFragment = startHtml + DocumentBeforeFragment.size();
    const std::size_t endFragment = startFragment + fragment.size();
    const std::size_t endHtml = endFragment + DocumentAfterFragment.size();
    std::string text = HtmlFormatHeaderWith(startHtml, endHtml, startFragment, endFragment);
    text.reserve(endHtml);
    text.append(DocumentBeforeFragment).append(fragment).append(DocumentAfterFragment);
    return text;
}

} // namespace lanterna
