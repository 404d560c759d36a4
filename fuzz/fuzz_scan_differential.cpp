// The SSE2 and the plain byte scans on the same bytes must find the same
// places (scan_trace.cpp, built both ways), and the reserved-word lookup's
// 16-byte comparison must answer as its byte-by-byte one for every stretch
// of the input. The plain paths are what machines without SSE2 run.
#include "convert/reservedwords.h"
#include "fuzz/scan_trace.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using Index = lanterna::detail::ReservedIndex<lanterna::detail::ReservedWords>;
constexpr Index ReservedLookup;

// Every stretch of 1 to 20 bytes that may be read on for 16 bytes.
void CompareReservedLookups(std::string_view text)
{
    for (std::size_t at = 0; at + 16 <= text.size(); ++at)
        for (std::size_t size = 1; size <= 20 && at + size <= text.size(); ++size) {
            const std::string_view word = text.substr(at, size);
            if (ReservedLookup.findReadable(word) != ReservedLookup.find(word))
                std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (lanterna::fuzz::Sse2ScanTrace(text) != lanterna::fuzz::ScalarScanTrace(text))
        std::abort();
    CompareReservedLookups(text);
    return 0;
}
