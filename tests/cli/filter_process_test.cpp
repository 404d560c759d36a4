// lanterna-convert as a filter: a source read from standard input, results
// written on standard output, and the terminal formats.
#include "cli/convert_program_fixture.h"

#include <string>
#include <vector>

#include <sys/stat.h>

namespace lanterna::test {
namespace {

// The heading line of a page whose source is "-".
inline constexpr std::size_t HeadingLine = 7;

// Gives a path into the shared corpus, not a copy. The program runs with dir_ as its working
// folder, so the path has to hold from there. Tests that let a page be written beside its source
// copy the input into dir_ with Source() first, which keeps the corpus unchanged.
std::string GoldenInput(const std::string& name)
{
    return (GoldenCorpusDir() / "input" / name).string();
}

std::string GoldenReference(const std::string& folder, const std::string& name)
{
    return ReadFileBytes(GoldenCorpusDir() / "reference" / folder / name);
}

// Names everything directly in the folder, subfolders and FIFOs included, so a comparison with the
// full list also catches a file that should not be there. It does not descend into subfolders.
std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted; expected lists must be
    // written in sorted order too.
    std::sort(names.begin(), names.end());
    return names;
}

class FilterProgramTest : public ConvertProgramTest {
protected:
    ProcessResult RunWithInput(const std::vector<std::string>& args, const std::string& input) const
    {
        // Stops before the fifth value, the one RunUnprivileged sets to true, and names the same
        // hive as Run does, so both kinds of run in a test share their registry.
        ProcessSetup setup{
            ConvertProgram, args, {"LANTERNA_REGISTRY=" + hive_}, dir_.path().string()};
        setup.input = input;
        return RunProcess(setup);
    }
};

TEST_F(FilterProgramTest, StandardInputGivesThePageOfTheSameSourceTitledDash)
{
    // A lone "-" is enough to send the page to standard output; --stdout is not given.
    const auto result = RunWithInput({"-"}, ReadFileBytes(DataFile("unit1.pas")));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    auto lines = PageLines(result.out);
    auto expected = PageLines(GoldenPageFor("unit1.default.htm", "-"));
    // Must end the test on a mismatch: the lines below are picked by index, and a page cut short
    // would be read past its end.
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines[TitleLine], "<TITLE>-</TITLE>");
    EXPECT_EQ(lines[HeadingLine], "<A NAME=-><CENTER><H3>-</H3></CENTER></A>");
    EXPECT_TRUE(lines[GeneratorLine].starts_with(
        R"(<META NAME="GENERATOR" CONTENT="Lanterna by Vestrand - )"));
    lines[GeneratorLine] = expected[GeneratorLine] = "";
    // The heading was compared word for word above and the generator line changes from run to run,
    // so both are blanked on both sides before the rest is compared as a whole.
    lines[HeadingLine] = expected[HeadingLine] = "";
    EXPECT_EQ(lines, expected);
    // The hive is made by the run itself; no page file may appear next to it.
    EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"hive.sqlite"});
}

TEST_F(FilterProgramTest, StandardInputAmongFilesKeepsItsPlaceInTheOutput)
{
    // One "-" among the sources sends the results of the named files to standard output as well,
    // again without --stdout.
    const auto result =
        RunWithInput({"--fragment", GoldenInput("asm.pas"), "-", GoldenInput("numbers.pas")},
                     ReadFileBytes(GoldenInput("comments.pas")));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GoldenReference("fragment", "asm.htm")
                              + GoldenReference("fragment", "comments.htm")
                              + GoldenReference("fragment", "numbers.htm"));
}

TEST_F(FilterProgramTest, StdoutGivesEveryResultInTheOrderGivenAndWritesNoFile)
{
    const std::string first = Source("first.pas", ReadFileBytes(GoldenInput("reserved.pas")));
    const std::string second = Source("second.pas", ReadFileBytes(GoldenInput("escapes.pas")));
    // The sources are given against their alphabetical order, so output sorted by name would fail
    // here.
    const auto result = Run({"--fragment", "--stdout", second, first});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GoldenReference("fragment", "escapes.htm")
                              + GoldenReference("fragment", "reserved.htm"));
    EXPECT_EQ(FilesIn(dir_.path()),
              (std::vector<std::string>{"first.pas", "hive.sqlite", "second.pas"}));
}

TEST_F(FilterProgramTest, FailedSourceLeavesNothingOfItselfAndTheRunGoesOn)
{
    const std::string first = Source("first.pas", ReadFileBytes(GoldenInput("reserved.pas")));
    fs::create_directory(dir_.file("empty"));
    const std::string fifo = dir_.file("fifo.pas");
    // Opening a FIFO that has no writer blocks a reader, so the program has to refuse it by its
    // type; if it tried to read it, this run would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The one good source stands after two failures and before a third. This shows that the run
    // continues after a failure, and that a later success does not reset the exit status to 0.
    const auto result =
        Run({"--fragment", "--stdout", dir_.file("missing.pas"), fifo, first, dir_.file("empty")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, GoldenReference("fragment", "reserved.htm"));
    // One message for each failure, in the order of the arguments; the good source adds none.
    EXPECT_EQ(result.err, dir_.file("missing.pas") + ": No such file or directory\n"
                              + "Cannot open file " + fifo + ": not a regular file\n"
                              + dir_.file("empty")
                              + ": no sources found (searched for .pas, .dpr, .pp, .lpr, .dpk)\n");
    EXPECT_EQ(FilesIn(dir_.path()),
              (std::vector<std::string>{"empty", "fifo.pas", "first.pas", "hive.sqlite"}));
}

// Covers both spellings, "--to ansi" and "--to=ansi", and options in different orders. A bare
// --color means always and must not take the argument after it as its value. Five option sets on
// four inputs make twenty runs.
TEST_F(FilterProgramTest, TerminalFormatWithColourAlwaysGivesTheReferenceBytes)
{
    const struct {
        std::vector<std::string> options;
        const char* folder;
    } formats[] = {
        {{"--to", "ansi", "--color=always"}, "ansi"},
        {{"--to=ansi", "--color"}, "ansi"},
        {{"--to", "ansi256", "--color=always"}, "ansi256"},
        {{"--to", "ansi", "--background", "--color=always"}, "ansi-background"},
        {{"--background", "--color", "--to=ansi"}, "ansi-background"},
    };
    for (const auto& format : formats) {
        for (const char* input : {"asm", "comments", "eightbit", "reserved"}) {
            SCOPED_TRACE(std::string(format.folder) + " " + input);
            std::vector<std::string> args = format.options;
            args.push_back("--stdout");
            args.push_back(GoldenInput(std::string(input) + ".pas"));
            const auto result = Run(args);
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(result.out, GoldenReference(format.folder, std::string(input) + ".ans"));
        }
    }
}

// The source comes back byte for byte, LF line ends and the doubled quote included. --background
// is accepted but paints nothing while colour is off.
TEST_F(FilterProgramTest, TerminalFormatWithoutColourGivesTheSourceBack)
{
    const std::string source = "program p; { note }\nbegin\n  s := 'it''s'; x := $1F\nend.\n";
    // Standard output here is a file, not a terminal: auto does not colour.
    for (const char* color : {"--color=never", "--color=auto"}) {
        for (const char* format : {"ansi", "ansi256"}) {
            for (const bool background : {false, true}) {
                SCOPED_TRACE(std::string(color) + " " + format + (background ? " painted" : ""));
                std::vector<std::string> args{"--to", format, color, "-"};
                // Goes in front so that "-" stays the last argument.
                if (background)
                    args.insert(args.begin(), "--background");
                const auto result = RunWithInput(args, source);
                EXPECT_EQ(result.exitCode, 0);
                EXPECT_EQ(result.err, "");
                EXPECT_EQ(result.out, source);
            }
        }
    }
    // With no --color option at all the result is the same as with auto.
    EXPECT_EQ(RunWithInput({"--to", "ansi", "-"}, source).out, source);
}

TEST_F(FilterProgramTest, TerminalFormatPageFileIsColouredUnlessColourIsNever)
{
    const std::string source = Source("asm.pas", ReadFileBytes(GoldenInput("asm.pas")));
    // No --color here, and the file is still coloured: auto holds colour back only on standard
    // output that is not a terminal.
    const auto coloured = Run({"--to", "ansi", source});
    EXPECT_EQ(coloured.exitCode, 0);
    EXPECT_EQ(coloured.out, dir_.file("asm.ans") + "\n");
    // Has to be read before the next run, because ansi and ansi256 both use the extension .ans and
    // the second page replaces this one.
    EXPECT_EQ(ReadFileBytes(dir_.file("asm.ans")), GoldenReference("ansi", "asm.ans"));

    // Lines end with LF in a terminal format.
    const auto plain = Run({"--to", "ansi256", "--color=never", source});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir_.file("asm.ans")),
              "procedure Fast; assembler;\nasm\n  MOV EAX, [EBX+4]   { comment in asm }\n"
              "  RET\nend;\n\nbegin\n  asm nop end;\nend.\n");
    EXPECT_FALSE(fs::exists(dir_.file("asm.htm")));
}

// The rich-text document colours wherever it goes, as the page does: to a
// file, to standard output (a file here, not a terminal) and from standard
// input.
TEST_F(FilterProgramTest, RichTextDocumentIsColouredInItsFileAndOnStandardOutput)
{
    const std::string source = Source("asm.pas", ReadFileBytes(GoldenInput("asm.pas")));
    const std::string reference = GoldenReference("rtf", "asm.rtf");
    const auto file = Run({"--to", "rtf", source});
    EXPECT_EQ(file.exitCode, 0);
    EXPECT_EQ(file.out, dir_.file("asm.rtf") + "\n");
    EXPECT_EQ(ReadFileBytes(dir_.file("asm.rtf")), reference);
    EXPECT_FALSE(fs::exists(dir_.file("asm.htm")));

    // The corpus file can be named directly here, since --stdout writes nothing beside it.
    const auto out = Run({"--to=rtf", "--stdout", GoldenInput("asm.pas")});
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(out.err, "");
    EXPECT_EQ(out.out, reference);
    EXPECT_EQ(RunWithInput({"--to", "rtf", "-"}, ReadFileBytes(GoldenInput("asm.pas"))).out,
              reference);
}

// Under --output-dir a page takes its format's extension as it does beside
// its source, with or without the source's own extension kept.
TEST_F(FilterProgramTest, PublishedPagesTakeTheirFormatsExtension)
{
    const std::string source = Source("asm.pas", ReadFileBytes(GoldenInput("asm.pas")));
    // The test does not create this folder; the first run has to.
    const std::string site = dir_.file("site");
    const struct {
        std::vector<std::string> options;
        const char* page;
    } cases[] = {
        {{"--to", "rtf"}, "asm.rtf"},
        {{"--to", "ansi"}, "asm.ans"},
        {{"--to", "rtf", "--keep-extension"}, "asm.pas.rtf"},
        {{}, "asm.htm"},
    };
    // All cases publish into the same folder, so each needs a page name of its own; with a
    // repeated name, the existence check could pass on the page of an earlier case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"--output-dir", site, source});
        const auto result = Run(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, dir_.file("site/" + std::string(c.page)) + "\n");
        EXPECT_TRUE(fs::exists(dir_.file("site/" + std::string(c.page))));
    }
}

// A refused command line exits with 2, while a source that fails during a run gives 1.
TEST_F(FilterProgramTest, CommandLineThatCannotFilterGivesItsReasonAndWritesNothing)
{
    const std::string source = Source("a.pas", "a");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"-", source, "-"}, "- (standard input) may be given only once"},
        {{"-", "--output-dir", "site"},
         "- (standard input) and --output-dir cannot be used together"},
        {{"--stdout", "--index", source}, "--stdout and --index cannot be used together"},
        {{"--to", "pdf", source}, "--to takes html, rtf, ansi or ansi256, not 'pdf'"},
        {{"--to", "ansi", "--color=yes", source}, "--color takes auto, always or never, not 'yes'"},
        {{"--background", "-"}, "--background needs --to ansi or ansi256"},
        {{"--to", "rtf", "--background", source}, "--background needs --to ansi or ansi256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Input is supplied in every case, so an empty standard output shows that "b" was not
        // converted before the refusal.
        const auto result = RunWithInput(c.args, "b");
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, Usage(c.message));
    }
    // Checked once after all the cases. The relative "site" would have appeared here, as dir_ is
    // the working folder, and the missing hive.sqlite shows that the runs ended before creating
    // their registry.
    EXPECT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"a.pas"});
}

} // namespace
} // namespace lanterna::test
