#include "support/signalcleanup.h"

namespace lanterna {

// Nothing to register: Windows stops programs by other means than these
// signals, and a stopped run's temporary file is GetTempFileName's own.
RemovedOnSignal::RemovedOnSignal(const std::string&) { }

RemovedOnSignal::~RemovedOnSignal() = default;

TemporaryNaming::TemporaryNaming() = default;

TemporaryNaming::~TemporaryNaming() = default;

} // namespace lanterna
