// The manual page describes every option of the table, under the label the
// help gives it, and no option the table lacks.
#include "cli/options.h"
#include "common/tempdir.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna::cli {
namespace {

// The arguments of a request line: words, or text between double quotes.
std::vector<std::string> RequestArguments(std::istream& line)
{
    std::vector<std::string> arguments;
    line >> std::ws;
    while (!line.eof()) {
        std::string argument;
        if (line.peek() == '"') {
            line.get();
            std::getline(line, argument, '"');
        } else {
            line >> argument;
        }
        arguments.push_back(argument);
        line >> std::ws;
    }
    return arguments;
}

// What a font request line (.B, .BI, .BR...) shows: one font joins its
// arguments with spaces, alternating fonts join them without, and the
// escapes for a dash and for font changes become what they print.
std::string ShownText(const std::string& requestLine)
{
    std::istringstream line(requestLine);
    std::string request;
    line >> request;
    const bool alternating = request.size() == 3;
    std::string shown;
    for (const auto& argument : RequestArguments(line)) {
        if (!shown.empty() && !alternating)
            shown += ' ';
        shown += argument;
    }
    const struct {
        std::string_view escape;
        std::string_view printed;
    } escapes[] = {{"\\-", "-"}, {"\\fR", ""}, {"\\fP", ""}, {"\\fB", ""}, {"\\fI", ""}};
    for (const auto& e : escapes) {
        for (std::size_t at; (at = shown.find(e.escape)) != std::string::npos;)
            shown.replace(at, e.escape.size(), e.printed);
    }
    return shown;
}

// The tags of the page's tagged paragraphs (.TP) that name an option.
std::set<std::string> OptionTags(const std::string& page)
{
    std::set<std::string> tags;
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);) {
        std::string tag;
        if (line == ".TP" && std::getline(lines, tag) && tag.starts_with(".B")) {
            const std::string shown = ShownText(tag);
            if (shown.starts_with("-"))
                tags.insert(shown);
        }
    }
    return tags;
}

TEST(ManualPage, DescribesEveryOptionOfTheTableAndNoOther)
{
    std::set<std::string> labels;
    for (const OptionRow& row : OptionTable())
        labels.insert(row.label());
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(OptionTags(test::ReadFileBytes(LANTERNA_MANUAL_PAGE)), labels);
}

} // namespace
} // namespace lanterna::cli
