#pragma once
// Starting programs of this build from a test, where they run under an
// emulator. Under qemu's user-mode emulator an execve goes to the host's
// kernel, which cannot run an ARM program unless binfmt_misc says how, and
// that is not assumed: such a program is started through the emulator by
// name. Under Wine a Windows program starts others as Windows does, so
// there, as natively, nothing stands in front.

#include <string>
#include <vector>

namespace lanterna::test {

// The command a program of this build is started through: empty when the
// machine starts it itself.
std::vector<std::string> ProgramRunner();

// A "threadsafe" death test runs this program again from the start; this
// has it started through ProgramRunner() too. Call after InitGoogleTest.
void RunDeathTestsThroughProgramRunner();

} // namespace lanterna::test
