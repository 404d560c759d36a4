#include "cli/convert_command.h"

#include "cli/options.h"
#include "convert/run.h"
#include "styles/store.h"
#include "support/registry.h"

#include <exception>
#include <filesystem>

namespace lanterna::cli {

namespace {

bool IsStoredStyle(std::int32_t number, std::int32_t styleCount)
{
    return number >= 0 && number < styleCount;
}

std::int32_t ChosenStyle(const Options& options)
{
    const std::int32_t count = EnsureStyleStore();
    if (!options.style)
        return StyleWithoutOption(ReadLastStyle(), count);
    const auto number = ParseStyleNumber(*options.style);
    if (!number || !IsStoredStyle(*number, count))
        throw UsageError("there is no style " + *options.style + "\n"
                         + StoredStylesText(ReadStyleNames(count)));
    return *number;
}

std::vector<std::string> AbsoluteFiles(const std::vector<std::string>& files)
{
    const auto currentFolder = std::filesystem::current_path();
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const auto& file : files)
        paths.push_back(MakeAbsolute(file, currentFolder));
    return paths;
}

bool ReportOutcomes(const std::vector<FileOutcome>& outcomes, std::ostream& out, std::ostream& err)
{
    bool allWritten = true;
    for (const auto& outcome : outcomes) {
        if (outcome.written()) {
            out << outcome.pagePath << '\n';
        } else {
            err << outcome.sourcePath << ": " << outcome.failure << '\n';
            allWritten = false;
        }
    }
    return allWritten;
}

int Convert(const Options& options, std::ostream& out, std::ostream& err)
{
    RunSettings settings;
    if (!options.plain) {
        const std::int32_t style = ChosenStyle(options);
        try {
            settings.style = TakeStyleSnapshot(style);
        } catch (const ERegistryException& error) {
            err << ProgramName << ": style " << style << ": " << error.what() << '\n';
            return SomethingFailed;
        }
    }
    const auto outcomes = ConvertFiles(AbsoluteFiles(options.files), settings);
    return ReportOutcomes(outcomes, out, err) ? AllWritten : SomethingFailed;
}

} // namespace

std::int32_t StyleWithoutOption(std::optional<std::int32_t> lastStyle, std::int32_t styleCount)
{
    return lastStyle && IsStoredStyle(*lastStyle, styleCount) ? *lastStyle : 0;
}

std::string StoredStylesText(const std::vector<std::string>& names)
{
    if (names.empty())
        return "No styles are stored.";
    std::string text = "Stored styles:";
    for (std::size_t n = 0; n < names.size(); ++n)
        text += "\n  " + std::to_string(n) + (names[n].empty() ? "" : "  " + names[n]);
    return text;
}

int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        const Options options = ParseOptions(args);
        if (options.help) {
            out << UsageText();
            return AllWritten;
        }
        return Convert(options, out, err);
    } catch (const UsageError& error) {
        err << ProgramName << ": " << error.what() << '\n' << UsageText();
        return BadUsage;
    } catch (const std::exception& error) {
        err << ProgramName << ": " << error.what() << '\n';
        return SomethingFailed;
    }
}

} // namespace lanterna::cli
