/*
 * Turns an argument list into a checked Options value, and builds the usage, version and error
 * texts that go with it. ParseOptions walks the arguments once, sorting each into a FILE or an
 * option looked up in OptionTable, whose `take` function stores the setting. Only when the whole
 * line has been read are the options checked against each other, so their order on the line does
 * not matter to those checks. A refusal leaves as a UsageError, and arguments echoed in one go
 * through Quoted first. The help is built from the same table rows the parser reads, while the
 * usage text around it is written by hand.
 */
#include "cli/options.h"

#include <algorithm>
#include <string_view>

namespace lanterna::cli {

namespace {

bool IsOption(const std::string& arg)
{
    // A lone "-" has size 1 and so counts as a FILE, which is how standard input reaches `files`;
    // an empty argument counts as a FILE too.
    return arg.size() > 1 && arg[0] == '-';
}

// An argument the parser reads as an option.
struct FoundOption {
    // Refers to the row in the table instead of copying it, so the table's rows must outlive this
    // object.
    const OptionRow& row;
    // What came after "=" in "--name=VALUE".
    std::optional<std::string> value;
};

// An absent `value` means no "=" was given, while "--name=" gives a present but empty one;
// TakeOption relies on the difference to decide whether to read the next argument.
std::optional<FoundOption> FindOption(const std::string& arg)
{
    for (const OptionRow& row : OptionTable()) {
        if (arg == row.name || (!row.shortName.empty() && arg == row.shortName))
            return FoundOption{row, std::nullopt};
        // The "=" must stand right after the name, so for "--color" the argument "--color=always"
        // gives "always" while "--colors=always" is passed over. A row without a value name never
        // matches here, which makes "--quiet=x" an unknown option. Short names have no "=" form.
        if (!row.valueName.empty() && arg.size() > row.name.size() && arg.starts_with(row.name)
            && arg[row.name.size()] == '=')
            return FoundOption{row, arg.substr(row.name.size() + 1)};
    }
    return std::nullopt;
}

// The value of `row` given apart from it, moving `i` past it. An option in
// its place means the value was left out ("--charset --plain"); any other
// text is the value, "-x" and "-1" included, as getopt_long takes them.
std::string NextValue(const OptionRow& row, const std::vector<std::string>& args, std::size_t& i)
{
    const std::string needs = std::string(row.name) + " needs " + std::string(row.valueNeeded);
    // Moves the caller's index onto the value; the loop in ParseOptions then steps past it, so the
    // value is not read again as a FILE or an option.
    if (++i == args.size())
        throw UsageError(needs);
    // Only a value given apart is tested this way. One written with "=" does not come through
    // here, so "--style=--plain" hands over "--plain" as the style's text.
    if (FindOption(args[i]))
        throw UsageError(needs + ", not the option " + Quoted(args[i]));
    return args[i];
}

void TakeValue(const OptionRow& row, const std::string& value, Options& options)
{
    try {
        // `take` does not know which option it serves, so its refusal gets the name put in front
        // here and becomes the UsageError that ParseOptions promises.
        row.take(options, value);
    } catch (const ValueRefused& refusal) {
        throw UsageError(std::string(row.name) + " " + refusal.what());
    }
}

// Reads the option at `i`, and its value when it has one; true for "--".
bool TakeOption(const std::vector<std::string>& args, std::size_t& i, Options& options)
{
    const auto found = FindOption(args[i]);
    if (!found)
        throw UsageError("unknown option " + Quoted(args[i]));
    const OptionRow& row = found->row;
    // Tested before `take` is used, so a row that ends the options may leave that pointer null.
    if (row.endsOptions)
        return true;
    // A row without a value calls `take` directly, outside TakeValue, so that function must not
    // raise ValueRefused. An optional value never comes from the next argument: in "--color -" the
    // option gets an empty text and "-" stays a FILE.
    if (row.valueName.empty())
        row.take(options, {});
    else if (row.valueOptional)
        TakeValue(row, found->value.value_or(""), options);
    else
        TakeValue(row, found->value ? *found->value : NextValue(row, args, i), options);
    return false;
}

// Standard input can be read to its end only once.
void CheckStandardInput(const Options& options)
{
    // Compares text alone, so a "-" given after "--" still means standard input and is counted.
    if (std::count(options.files.begin(), options.files.end(), StandardInputName) > 1)
        throw UsageError("- (standard input) may be given only once");
}

// What goes to standard output leaves no page file to place, index or link.
void CheckStandardOutput(const Options& options)
{
    // Runs only when WritesOnStandardOutput is true, so without --stdout there must be a "-" to
    // blame; with both, --stdout is named.
    const char* const what = options.toStdout ? "--stdout" : "- (standard input)";
    if (options.outputDir)
        throw UsageError(std::string(what) + " and --output-dir cannot be used together");
    if (options.index)
        throw UsageError(std::string(what) + " and --index cannot be used together");
    if (options.links)
        throw UsageError(std::string(what) + " and --links cannot be used together");
    if (options.keepExtension)
        throw UsageError(std::string(what) + " and --keep-extension cannot be used together");
}

bool SharesAStyle(const Options& options)
{
    // Tests whether the options were given, not their text, so an empty name or file still counts.
    return options.exportStyle || options.importStyle;
}

void CheckStyleSharing(const Options& options)
{
    if (options.replace && !options.importStyle)
        throw UsageError("--replace needs --import-style");
    if (options.exportStyle && options.importStyle)
        throw UsageError("--export-style and --import-style cannot be used together");
    // Export together with import has been refused above, so this names the one given. With
    // neither it holds "--import-style", but each use below is behind SharesAStyle.
    const char* const sharing = options.exportStyle ? "--export-style" : "--import-style";
    if (SharesAStyle(options) && !options.files.empty())
        throw UsageError(std::string(sharing) + " takes no FILE");
    if (SharesAStyle(options) && (options.plain || options.style))
        throw UsageError(std::string(sharing) + " cannot be used with "
                         + (options.plain ? "--plain" : "--style"));
    if (SharesAStyle(options) && (options.listStyles || options.printCss))
        throw UsageError(std::string(sharing) + " cannot be used with "
                         + (options.listStyles ? "--list-styles" : "--print-css"));
}

bool IsTerminalFormat(OutputFormat format)
{
    return format == OutputFormat::Ansi || format == OutputFormat::Ansi256;
}

void CheckCombination(const Options& options)
{
    if (options.page.background && !IsTerminalFormat(options.page.format))
        throw UsageError("--background needs --to ansi or ansi256");
    if (options.plain && options.style)
        throw UsageError("--plain and --style cannot be used together");
    if (options.plain && options.printCss)
        throw UsageError("--plain and --print-css cannot be used together");
    if (options.listStyles && !options.files.empty())
        throw UsageError("--list-styles takes no FILE");
    if (options.printCss && !options.files.empty())
        throw UsageError("--print-css takes no FILE");
    CheckStyleSharing(options);
    // The modes listed here take no FILE; any other run needs at least one, "-" included.
    if (!options.listStyles && !options.printCss && !SharesAStyle(options) && options.files.empty())
        throw UsageError("no FILE to convert");
    if (!options.indexTitle.empty() && !options.index)
        throw UsageError("--index-title needs --index");
    CheckStandardInput(options);
    if (WritesOnStandardOutput(options))
        CheckStandardOutput(options);
}

// The help's lines of one option: its label, then its description from
// HelpColumn on, on the label's line when two spaces fit between them.
std::string HelpLines(const OptionRow& row)
{
    // Six spaces are the width of "  -h, ", which puts a long name without a short one under the
    // others.
    const std::string label = (row.underLongNames ? "      " : "  ") + row.label();
    // "  --color[=WHEN]" is 16 wide and with two spaces just reaches column 18, so its description
    // starts on the same line; a label of 17 gets a line to itself.
    std::string indent = label.size() + 2 <= HelpColumn
                             ? label + std::string(HelpColumn - label.size(), ' ')
                             : label + "\n" + std::string(HelpColumn, ' ');
    std::string lines;
    std::size_t start = 0;
    // The `<=` lets an empty description run once, so its label is still printed. On the last line
    // `find` gives npos, which is cut to the size, and `start` then passes the end and stops the
    // loop.
    while (start <= row.help.size()) {
        const std::size_t end = std::min(row.help.find('\n', start), row.help.size());
        lines += indent + std::string(row.help.substr(start, end - start)) + "\n";
        // The label belongs to the first line only.
        indent = std::string(HelpColumn, ' ');
        start = end + 1;
    }
    return lines;
}

std::string_view GroupHeading(OptionGroup group)
{
    return group == OptionGroup::Publishing
               ? "Publishing (none of these changes a page unless given):\n"
               : "";
}

std::string OptionsHelp()
{
    std::string help;
    // Goes through the table once per group, so rows keep their table order within a group even if
    // the groups are mixed there. A new group must be added to this list to appear in the help.
    for (const OptionGroup group : {OptionGroup::Run, OptionGroup::Publishing}) {
        help.append("\n").append(GroupHeading(group));
        for (const OptionRow& row : OptionTable())
            if (row.group == group)
                help += HelpLines(row);
    }
    return help;
}

std::string EscapedByte(char c)
{
    switch (c) {
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        constexpr const char* Digits = "0123456789abcdef";
        // Unsigned, so that both digit indexes stay within 0 to 15 whatever the byte: 0x1b gives
        // "\x1b".
        const auto byte = static_cast<unsigned char>(c);
        return {'\\', 'x', Digits[byte >> 4], Digits[byte & 0xf]};
    }
}

} // namespace

std::string OptionRow::label() const
{
    std::string label;
    if (!shortName.empty())
        label.append(shortName).append(", ");
    label.append(name);
    // Tested first because a row with an optional value has a value name as well and would
    // otherwise lose its brackets.
    if (valueOptional)
        label.append("[=").append(valueName).append("]");
    else if (!valueName.empty())
        label.append(" ").append(valueName);
    return label;
}

bool WritesOnStandardOutput(const Options& options)
{
    return options.toStdout
           || std::find(options.files.begin(), options.files.end(), StandardInputName)
                  != options.files.end();
}

Options ParseOptions(const std::vector<std::string>& args)
{
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // TakeOption may move `i` on by one for a value given apart. Once "--" has been met this
        // branch takes everything, so the flag is never set back.
        if (optionsEnded || !IsOption(args[i]))
            options.files.push_back(args[i]);
        else
            optionsEnded = TakeOption(args, i, options);
    }
    // With --help or --version a conflicting or FILE-less line is accepted, but an unknown option
    // or a refused value has already raised its error in the loop.
    if (!options.help && !options.version)
        CheckCombination(options);
    return options;
}

std::string UsageText()
{
    // The extensions named in this text are not taken from DefaultSourceExtensions, so a change
    // there has to be repeated here.
    return std::string("Usage: ") + ProgramName
           + " [OPTION]... FILE|FOLDER...\n"
             "       "
           + ProgramName
           + " --list-styles\n"
             "       "
           + ProgramName
           + " --export-style N|NAME > FILE\n"
             "       "
           + ProgramName
           + " --import-style FILE [--replace]\n"
             "       "
           + ProgramName
           + " --print-css [--style N|NAME]\n"
             "Converts Pascal source files to HTML pages with syntax colouring. Each page\n"
             "is written beside its source, with the extension changed to .htm; an\n"
             "existing page is replaced. A FOLDER is searched with its subfolders for\n"
             "*.pas, *.dpr, *.pp, *.lpr and *.dpk, in byte order of the full paths. All\n"
             "FILEs form one run, in the order given; where two sources share a page\n"
             "(A.pas and A.dpr), the later one's page is kept.\n"
           + OptionsHelp()
           + "\n"
             "Example: "
           + ProgramName
           + " --style Default --jobs 4 src/ extra/Main.dpr\n"
             "         "
           + ProgramName
           + " --output-dir site --index --links --line-numbers\n"
             "             --css --title name --charset utf-8 src/\n"
             "         "
           + ProgramName
           + " --fragment --stdout - < unit.pas\n"
             "         "
           + ProgramName
           + " --to ansi --color=always --stdout unit.pas | less -R\n"
             "         "
           + ProgramName
           + " --to ansi --background --color - < unit.pas | less -R\n"
             "         "
           + ProgramName
           + " --fragment --css --stdout - < ex.pas > docs/ex.html\n"
             "\n"
             "Prints the path of each page written on standard output, and PATH: reason\n"
             "on standard error for each FILE or FOLDER that got no page. On a terminal,\n"
             "a run that lasts more than a second shows its progress on standard error.\n"
             "With --stdout or a FILE -, standard output carries the results instead,\n"
             "each whole or not at all, and no progress is shown.\n"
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
    // Puts `reason` in unchanged, line breaks included, so whoever builds it must pass user text
    // through Quoted or Printable.
    return std::string(ProgramName) + ": " + reason + "\nTry '" + ProgramName + " --help'.\n";
}

std::string Printable(std::string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // escaped too, breaking up UTF-8 names. A backslash passes unchanged, so the result cannot
        // be turned back into the original text.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            printable += EscapedByte(c);
        else
            printable += c;
    }
    return printable;
}

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '\'');
    return quoted.append(Printable(text)).append(1, '\'');
}

// With "/home/src" as the current folder, "../b.pas" becomes "/home/b.pas". The result is absolute
// only if `currentFolder` is, and an absolute `file` does not use it.
std::string MakeAbsolute(const std::string& file, const std::filesystem::path& currentFolder)
{
    const std::filesystem::path path(file);
    // lexically_normal drops "." and "name/.." without looking at the disk,
    // so a link keeps its own name, as in the open-file dialog's paths.
    return (path.is_absolute() ? path : currentFolder / path).lexically_normal().string();
}

} // namespace lanterna::cli
