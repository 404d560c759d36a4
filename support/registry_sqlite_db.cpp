#include "support/registry_sqlite_db.h"

#include <sqlite3.h>

#include <cstring>

namespace lanterna::detail {

namespace {

// SQLite's own words, with the system's reason when the file itself failed
// ("unable to open database file (Is a directory)"). Other failures leave an
// unrelated errno behind, so it is added only to these.
std::string Describe(sqlite3* db, int result)
{
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
    const int primary = result & 0xFF;
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && systemError != 0)
        reason += std::string(" (") + std::strerror(systemError) + ")";
    return reason;
}

} // namespace

SqliteConnection::SqliteConnection(const std::string& path, int busyTimeoutMs)
{
    // No URI names: the path is a file name, whatever characters it holds.
    const int result =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        const std::string message = Describe(db_, result);
        sqlite3_close(db_);
        throw SqliteFailure(message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(db_);
}

void SqliteConnection::Execute(const char* sql)
{
    const int result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        throw SqliteFailure(Describe(db_, result));
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, const char* sql)
    : db_(connection.Handle())
{
    const int result = sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr);
    if (result != SQLITE_OK)
        throw SqliteFailure(Describe(db_, result));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::BindInt(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::BindText(int index, const std::string& text)
{
    Check(sqlite3_bind_text(stmt_, index, text.c_str(), -1, SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes)
{
    // A null pointer would bind NULL rather than an empty blob.
    static const char none = 0;
    Check(sqlite3_bind_blob64(stmt_, index, bytes.empty() ? &none : bytes.data(), bytes.size(),
                              SQLITE_TRANSIENT));
    return *this;
}

bool SqliteStatement::Step()
{
    const int result = sqlite3_step(stmt_);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw SqliteFailure(Describe(db_, result));
}

void SqliteStatement::Reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::int64_t SqliteStatement::ColumnInt(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

std::string SqliteStatement::ColumnText(int column) const
{
    const auto* text = sqlite3_column_text(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

std::string SqliteStatement::ColumnBlob(int column) const
{
    const void* blob = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return blob ? std::string(static_cast<const char*>(blob), static_cast<std::size_t>(size))
                : std::string();
}

void SqliteStatement::Check(int result) const
{
    if (result != SQLITE_OK)
        throw SqliteFailure(Describe(db_, result));
}

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, Mode mode)
    : connection_(connection)
{
    // A writer takes the write lock up front: a read lock upgraded later can
    // meet another upgrading reader, and SQLite then fails at once instead of
    // waiting.
    connection_.Execute(mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

SqliteTransaction::~SqliteTransaction()
{
    if (open_)
        sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit()
{
    connection_.Execute("COMMIT");
    open_ = false;
}

} // namespace lanterna::detail
