#include "common/programrunner.h"

#include <gtest/gtest.h>

namespace lanterna::test {

std::vector<std::string> ProgramRunner()
{
    return {LANTERNA_PROGRAM_RUNNER};
}

void RunDeathTestsThroughProgramRunner()
{
    std::vector<std::string> command = ProgramRunner();
    if (command.empty())
        return;
#if GTEST_HAS_DEATH_TEST
    // GoogleTest's own seam for the command line a death test's child runs;
    // by default it is this process's command line, run with execv.
    const std::vector<std::string> self = testing::internal::GetArgvs();
    command.insert(command.end(), self.begin(), self.end());
    testing::internal::SetInjectableArgvs(command);
#endif
}

} // namespace lanterna::test
