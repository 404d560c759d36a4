#pragma once
// What the engine's byte scans (convert/bytescan.h) find in a text, written
// out as bytes: scan_trace.cpp is built twice, once with the SSE2 paths and
// once with the plain ones, and the two must agree on every input.
#include <string>
#include <string_view>

namespace lanterna::fuzz {

std::string Sse2ScanTrace(std::string_view text);
std::string ScalarScanTrace(std::string_view text);

} // namespace lanterna::fuzz
