#include "support/signalcleanup.h"

namespace lanterna {

// Nothing to register: Windows stops programs by other means than these
// signals. What a stopped run leaves, a later run removes
// (lefttemporaries.h).
RemovedOnSignal::RemovedOnSignal(const std::string&) { }

RemovedOnSignal::~RemovedOnSignal() = default;

TemporaryNaming::TemporaryNaming() = default;

TemporaryNaming::~TemporaryNaming() = default;

} // namespace lanterna
