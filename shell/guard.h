#pragma once
// Every handler runs inside Guarded: an error it does not catch ends that
// handler where it happened and reaches the user through the standard error
// report; the program carries on.

#include "support/boxes.h"

#include <exception>
#include <utility>

namespace lanterna {

template <class Handler>
void Guarded(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ReportError(error.what());
    } catch (...) {
        ReportError("Unexpected error");
    }
}

} // namespace lanterna
