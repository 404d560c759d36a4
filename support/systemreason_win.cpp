/*
 * Asks the system for its text on an error code and trims the tail; the second function takes the
 * first one's result and cuts it further.
 */
#include "support/systemreason_win.h"

namespace lanterna {

std::string SystemMessage(DWORD error)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length && text ? std::string(text, length)
                                         : "error " + std::to_string(error);
    // The system allocated this buffer, so LocalFree releases it after the copy; it accepts the
    // null a failed call leaves.
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}

std::string SystemReason(DWORD error)
{
    std::string reason = SystemMessage(error);
    while (!reason.empty()
           && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

} // namespace lanterna
