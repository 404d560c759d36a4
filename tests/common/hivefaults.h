#pragma once
// Ways a test spoils the SQLite hive as other programs and accidents do:
// holding its lock, cutting it short, pointing the program elsewhere. POSIX
// only, like the hive itself.

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>

struct sqlite3;

namespace lanterna::test {

// Sets (or, given nothing, unsets) an environment variable for its lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value)
        : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }

    const char* name_;
    std::optional<std::string> old_;
};

// How much of the hive another program holds.
enum class HiveLockKind {
    // Everything: "BEGIN EXCLUSIVE".
    Exclusive,
    // The right to write, as in the middle of a write transaction ("BEGIN
    // IMMEDIATE"): other writers wait, readers go on.
    Write,
};

// Holds the hive file locked against other connections, as another program
// does, for as long as it lives. The lock is held when the constructor
// returns, so nothing depends on timing.
class HiveLock {
public:
    explicit HiveLock(const std::string& file, HiveLockKind kind = HiveLockKind::Exclusive);
    ~HiveLock();
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// Drops the last `lost` bytes of the file, as a copy or a disk that gave up
// before the end would leave it.
void CutShort(const std::string& file, std::size_t lost);

// SQLite's integrity check of the hive, opened as the program opens it
// (read-write, so a journal left by a killed writer is rolled back first):
// "ok" for a sound file.
std::string IntegrityOf(const std::string& file);

} // namespace lanterna::test
