// Writes the page of a Pascal source, coloured with the built-in style, to
// standard output; with --rtf, its rich-text document:
//   pascal-page unit1.pas > unit1.htm
//   pascal-page < unit1.pas > unit1.htm
//   pascal-page --rtf unit1.pas > unit1.rtf
#include <lanterna/lanterna.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

class StandardOutput : public lanterna::engine::Sink {
public:
    void write(std::string_view bytes) override
    {
        // A short count means the write failed; the exception passes through ConvertText to the
        // handler in main.
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
            throw std::runtime_error("Cannot write the page to standard output");
    }
};

std::string ReadAll(std::istream& in)
{
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv)
{
    lanterna::engine::PageOptions options;
    // Dropping the option leaves the source in argv[1] either way: "--rtf unit1.pas" takes argc
    // from 3 to 2. The option is recognised only in first place.
    if (argc > 1 && std::string_view(argv[1]) == "--rtf") {
        options.format = lanterna::engine::OutputFormat::Rtf;
        --argc;
        ++argv;
    }
    if (argc > 2) {
        std::cerr << "usage: pascal-page [--rtf] [SOURCE.pas]\n";
        return 2;
    }
    try {
        std::string source;
        if (argc == 2) {
            // Binary mode keeps the platform from translating line breaks, so the engine gets the
            // file's own bytes.
            std::ifstream file(argv[1], std::ios::binary);
            if (!file)
                throw std::runtime_error(std::string("Cannot open ") + argv[1]);
            source = ReadAll(file);
            options.sourceName = argv[1];
        } else {
            source = ReadAll(std::cin);
            // Standard input has no name, and the page's title and heading are made from this one.
            options.sourceName = "stdin.pas";
        }
        StandardOutput out;
        lanterna::engine::ConvertText(source, lanterna::engine::DefaultStyle(), options, out);
        // Output may still sit in stdio's buffer, so a full disk can first show here; unchecked,
        // the program would report success.
        if (std::fflush(stdout) != 0)
            throw std::runtime_error("Cannot write the page to standard output");
    } catch (const std::exception& error) {
        std::cerr << "pascal-page: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
