#include "cli/options.h"

#include <charconv>

namespace lanterna::cli {

namespace {

constexpr std::string_view StyleOption = "--style";
constexpr std::string_view StyleOptionWithValue = "--style=";

bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

} // namespace

Options ParseOptions(const std::vector<std::string>& args)
{
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !IsOption(arg))
            options.files.push_back(arg);
        else if (arg == "--")
            optionsEnded = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--plain")
            options.plain = true;
        else if (arg == StyleOption) {
            if (++i == args.size())
                throw UsageError("--style needs a style number");
            options.style = args[i];
        } else if (arg.starts_with(StyleOptionWithValue))
            options.style = arg.substr(StyleOptionWithValue.size());
        else
            throw UsageError("unknown option '" + arg + "'");
    }
    if (options.help)
        return options;
    if (options.plain && options.style)
        throw UsageError("--plain and --style cannot be used together");
    if (options.files.empty())
        throw UsageError("no FILE to convert");
    return options;
}

std::string UsageText()
{
    return std::string("Usage: ") + ProgramName + " [--plain] [--style N] FILE...\n"
        "Converts Pascal source files to HTML pages with syntax colouring. Each page\n"
        "is written beside its source, with the extension changed to .htm; an\n"
        "existing page is replaced. All FILEs form one run, in the order given.\n"
        "\n"
        "  --style N   colour with stored style N (default: the style last chosen in\n"
        "              the main window, else style 0)\n"
        "  --plain     no colouring: Tahoma, size 3, black on white; the settings\n"
        "              store is neither read nor written\n"
        "  --help      show this text\n"
        "  --          every argument after this one is a FILE\n"
        "\n"
        "Prints the path of each page written on standard output, and PATH: reason\n"
        "on standard error for each FILE that got no page.\n"
        "Exit status: 0 when every page was written, 1 when any FILE failed or the\n"
        "style could not be read, 2 for a command line that cannot be run.\n";
}

std::optional<std::int32_t> ParseStyleNumber(const std::string& text)
{
    std::int32_t number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

std::string MakeAbsolute(const std::string& file, const std::filesystem::path& currentFolder)
{
    const std::filesystem::path path(file);
    if (path.is_absolute())
        return file;
    return (currentFolder / path).string();
}

} // namespace lanterna::cli
