#pragma once
#include <string>
#include <vector>

namespace lanterna {

// The bytes of a page, held in pieces of about a megabyte so that a large page
// is never copied while it grows.
struct PageText {
    std::vector<std::string> pieces;

    std::size_t size() const
    {
        std::size_t total = 0;
        for (const auto& piece : pieces)
            total += piece.size();
        return total;
    }

    std::string str() const
    {
        std::string whole;
        whole.reserve(size());
        for (const auto& piece : pieces)
            whole += piece;
        return whole;
    }
};

} // namespace lanterna
