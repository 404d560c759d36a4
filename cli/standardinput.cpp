#include "cli/standardinput.h"

#include <ios>
#include <stdexcept>
#include <string>

namespace lanterna::cli {

namespace {

// The room a standard input of unknown size starts in, and the first read:
// a block, as a byte at a time through the stream costs more than the
// conversion of what it reads.
constexpr std::size_t FirstBlock = std::size_t(1) << 20;

} // namespace

std::string_view StandardInputReader::read(std::istream* in,
                                           std::optional<std::size_t> expectedSize)
{
    if (!in)
        return {};
    const std::string cannotRead = "Cannot read standard input";
    try {
        // The bad bit set as an exception lets the stream's own failure,
        // with its reason, come through read().
        const std::ios_base::iostate wanted = in->exceptions();
        in->exceptions(std::ios_base::badbit);
        std::string_view text;
        try {
            text = readAll(*in, expectedSize.value_or(FirstBlock));
        } catch (...) {
            in->exceptions(wanted);
            throw;
        }
        in->exceptions(wanted);
        if (in->bad())
            throw std::runtime_error(cannotRead);
        return text;
    } catch (const std::ios_base::failure& failure) {
        throw std::runtime_error(cannotRead + ": " + failure.code().message());
    }
}

std::string_view StandardInputReader::readAll(std::istream& in, std::size_t expectedSize)
{
    // A byte beyond the size expected: the end is found without growing.
    buffer_.reserve(expectedSize + 1);
    std::size_t size = 0;
    while (in) {
        if (size == buffer_.capacity())
            buffer_.grow(size);
        in.read(buffer_.data() + size, static_cast<std::streamsize>(buffer_.capacity() - size));
        size += static_cast<std::size_t>(in.gcount());
    }
    return {buffer_.data(), size};
}

} // namespace lanterna::cli
