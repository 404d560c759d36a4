/*
 * Disturbs and inspects an SQLite file from outside the program under test. HiveLock opens a
 * connection of its own and leaves a transaction open, whose lock lasts until the destructor rolls
 * it back. CutShort and IntegrityOf keep nothing open once they return.
 */
#include "common/hivefaults.h"

#include "common/tempdir.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace lanterna::test {

HiveLock::HiveLock(const std::string& file, HiveLockKind kind)
{
    const char* begin = kind == HiveLockKind::Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and a throwing constructor
        // runs no destructor, so it is closed here.
        sqlite3_close(db_);
        throw std::runtime_error("cannot lock " + file);
    }
}

HiveLock::~HiveLock()
{
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

void CutShort(const std::string& file, std::size_t lost)
{
    const std::string bytes = ReadFileBytes(file);
    // Losing 25 of 10 bytes leaves an empty file; without min the difference would wrap around.
    WriteFileBytes(file, bytes.substr(0, bytes.size() - std::min(lost, bytes.size())));
}

std::string IntegrityOf(const std::string& file)
{
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        answer = "no answer";
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** columns, char**) {
                *static_cast<std::string*>(out) = columns[0] ? columns[0] : "";
                return 0;
            },
            &answer, nullptr);
    }
    sqlite3_close(db);
    return answer;
}

} // namespace lanterna::test
