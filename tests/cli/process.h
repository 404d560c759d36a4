#pragma once
// Starting the built lanterna-convert from a test, and pointing this test
// process at the same hive. POSIX only.

#include <optional>
#include <string>
#include <vector>

namespace lanterna::test {

struct ProcessResult {
    // The exit status, or -1 when the process did not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` in `workDir` with exactly the environment `env`
// ("NAME=value" entries) and no input; waits for it and returns what it wrote.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::string& workDir);

// Sets an environment variable for its lifetime.
class EnvOverride {
public:
    EnvOverride(const char* name, const std::string& value);
    ~EnvOverride();
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace lanterna::test
