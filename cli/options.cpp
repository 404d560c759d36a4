#include "cli/options.h"
#include "convert/page.h"
#include "support/ascii.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace lanterna::cli {

namespace {

bool IsOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

// An option that takes a value, as "--name VALUE" or "--name=VALUE".
struct ValueOption {
    std::string_view name;
    const char* missingValue;
};

constexpr ValueOption StyleOption{"--style", "--style needs a style number or name"};
constexpr ValueOption JobsOption{"--jobs", "--jobs needs a number of jobs"};
constexpr ValueOption ExtOption{"--ext", "--ext needs a list of extensions"};
constexpr ValueOption OutputDirOption{"--output-dir", "--output-dir needs a folder"};
constexpr ValueOption TitleOption{"--title", "--title needs name or path"};
constexpr ValueOption CharsetOption{"--charset", "--charset needs a character set name"};

// The value when `args[i]` is `option`, moving `i` past a separate value.
std::optional<std::string> TakeValue(const ValueOption& option,
                                     const std::vector<std::string>& args, std::size_t& i)
{
    const std::string& arg = args[i];
    if (arg == option.name) {
        if (++i == args.size())
            throw UsageError(option.missingValue);
        return args[i];
    }
    if (arg.size() > option.name.size() && arg.starts_with(option.name)
        && arg[option.name.size()] == '=')
        return arg.substr(option.name.size() + 1);
    return std::nullopt;
}

bool TakePublishingFlag(const std::string& arg, Options& options)
{
    if (arg == "--index")
        options.index = true;
    else if (arg == "--line-numbers")
        options.lineNumbers = true;
    else if (arg == "--links")
        options.links = true;
    else if (arg == "--css")
        options.css = true;
    else
        return false;
    return true;
}

bool TakePublishingValue(const std::vector<std::string>& args, std::size_t& i, Options& options)
{
    if (auto folder = TakeValue(OutputDirOption, args, i))
        options.outputDir = ParseOutputDir(*folder);
    else if (auto title = TakeValue(TitleOption, args, i))
        options.titleFromName = ParseTitleSource(*title);
    else if (auto charset = TakeValue(CharsetOption, args, i))
        options.charset = ParseCharset(*charset);
    else
        return false;
    return true;
}

bool TakeFlag(const std::string& arg, Options& options)
{
    if (arg == "--help" || arg == "-h")
        options.help = true;
    else if (arg == "--version")
        options.version = true;
    else if (arg == "--plain")
        options.plain = true;
    else if (arg == "--list-styles")
        options.listStyles = true;
    else if (arg == "--quiet" || arg == "-q")
        options.quiet = true;
    else
        return TakePublishingFlag(arg, options);
    return true;
}

void TakeOption(const std::vector<std::string>& args, std::size_t& i, Options& options)
{
    if (TakeFlag(args[i], options))
        return;
    if (auto value = TakeValue(StyleOption, args, i))
        options.style = std::move(*value);
    else if (auto jobs = TakeValue(JobsOption, args, i))
        options.jobs = ParseJobCount(*jobs);
    else if (auto list = TakeValue(ExtOption, args, i))
        options.extensions = ParseExtensionList(*list);
    else if (!TakePublishingValue(args, i, options))
        throw UsageError("unknown option '" + args[i] + "'");
}

void CheckCombination(const Options& options)
{
    if (options.plain && options.style)
        throw UsageError("--plain and --style cannot be used together");
    if (options.listStyles && !options.files.empty())
        throw UsageError("--list-styles takes no FILE");
    if (!options.listStyles && options.files.empty())
        throw UsageError("no FILE to convert");
}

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
        else
            TakeOption(args, i, options);
    }
    if (!options.help && !options.version)
        CheckCombination(options);
    return options;
}

std::string UsageText()
{
    return std::string("Usage: ") + ProgramName
           + " [OPTION]... FILE|FOLDER...\n"
             "       "
           + ProgramName
           + " --list-styles\n"
             "Converts Pascal source files to HTML pages with syntax colouring. Each page\n"
             "is written beside its source, with the extension changed to .htm; an\n"
             "existing page is replaced. A FOLDER is searched with its subfolders for\n"
             "*.pas, *.dpr, *.pp, *.lpr and *.dpk, in byte order of the full paths. All\n"
             "FILEs form one run, in the order given; where two sources share a page\n"
             "(A.pas and A.dpr), the later one's page is kept.\n"
             "\n"
             "  --style N|NAME  colour with stored style number N, or the first style\n"
             "                  called NAME (default: the style last chosen in the main\n"
             "                  window, else style 0)      e.g. --style 2, --style Default\n"
             "  --plain         no colouring: Tahoma, size 3, black on white; the settings\n"
             "                  store is neither read nor written\n"
             "  --list-styles   print \"number<TAB>name\" for every stored style and stop\n"
             "  --ext LIST      what a FOLDER is searched for: extensions, comma-separated,\n"
             "                  letter case ignored          e.g. --ext pas,inc\n"
             "  --jobs N        convert N files at a time (default: one per core)\n"
             "                                               e.g. --jobs 1\n"
             "  -q, --quiet     print neither page paths nor progress, only failures\n"
             "  -h, --help      show this text\n"
             "      --version   print the program's name and version and stop\n"
             "  --              every argument after this one is a FILE\n"
             "\n"
             "Publishing (none of these changes a page unless given):\n"
             "  --output-dir DIR\n"
             "                  write the pages under DIR, mirroring each source's path\n"
             "                  below the FOLDER it was found in (a FILE goes straight to\n"
             "                  DIR); missing folders are made  e.g. --output-dir site\n"
             "  --index         also write index.htm at the top of each tree of pages:\n"
             "                  a link to every page, with its source's size\n"
             "  --line-numbers  number every line of a page, each with an anchor L<n>\n"
             "  --links         link the units in uses clauses to their pages, when they\n"
             "                  are converted in the same run\n"
             "  --title name|path\n"
             "                  title and heading from the file name alone, or from the\n"
             "                  whole path (default)         e.g. --title name\n"
             "  --charset NAME  declare the pages' character set  e.g. --charset utf-8\n"
             "  --css           colour through a style sheet in each page, not FONT tags\n"
             "\n"
             "Example: "
           + ProgramName
           + " --style Default --jobs 4 src/ extra/Main.dpr\n"
             "         "
           + ProgramName
           + " --output-dir site --index --links --line-numbers\n"
             "             --css --title name --charset utf-8 src/\n"
             "\n"
             "Prints the path of each page written on standard output, and PATH: reason\n"
             "on standard error for each FILE or FOLDER that got no page. On a terminal,\n"
             "a run that lasts more than a second shows its progress on standard error.\n"
             "Exit status: 0 when every page was written, 1 when any FILE or FOLDER\n"
             "failed or the style could not be read, 2 for a command line that cannot\n"
             "be run.\n";
}

std::string VersionText()
{
    return std::string(ProgramName) + " " + LANTERNA_VERSION + "\n";
}

std::string UsageErrorText(const std::string& reason)
{
    return std::string(ProgramName) + ": " + reason + "\nTry '" + ProgramName + " --help'.\n";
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

std::vector<std::string> ParseExtensionList(const std::string& list)
{
    std::vector<std::string> extensions;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string item = list.substr(start, comma - start);
        if (item.starts_with('.'))
            item.erase(0, 1);
        if (item.empty())
            throw UsageError("--ext needs extensions such as pas,dpr, not '" + list + "'");
        if (item.find_first_of("/\\") != std::string::npos)
            throw UsageError("--ext takes extensions, not paths: '" + item + "'");
        extensions.push_back(AsciiLower(std::move(item)));
        if (comma == list.size())
            return extensions;
        start = comma + 1;
    }
}

bool ParseTitleSource(const std::string& text)
{
    if (text != "name" && text != "path")
        throw UsageError("--title takes name or path, not '" + text + "'");
    return text == "name";
}

std::string ParseCharset(const std::string& text)
{
    if (!IsCharsetName(text))
        throw UsageError("--charset takes a character set name such as utf-8, not '" + text + "'");
    return text;
}

std::string ParseOutputDir(const std::string& text)
{
    if (text.empty())
        throw UsageError("--output-dir needs a folder, not ''");
    return text;
}

unsigned ParseJobCount(const std::string& text)
{
    unsigned jobs = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, jobs);
    if (text.empty() || error != std::errc() || stop != end || jobs < 1 || jobs > MaxJobs)
        throw UsageError("--jobs takes a number from 1 to " + std::to_string(MaxJobs) + ", not '"
                         + text + "'");
    return jobs;
}

std::string MakeAbsolute(const std::string& file, const std::filesystem::path& currentFolder)
{
    const std::filesystem::path path(file);
    // lexically_normal drops "." and "name/.." without looking at the disk,
    // so a link keeps its own name, as in the open-file dialog's paths.
    return (path.is_absolute() ? path : currentFolder / path).lexically_normal().string();
}

} // namespace lanterna::cli
