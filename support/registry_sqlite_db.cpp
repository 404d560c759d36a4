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

// A connection reads a few dozen short rows. SQLite's defaults set aside
// memory for far more (a lookaside pool of 120 KB per connection, a first
// block of 20 cache pages), and lay every slot of it out at once; on a
// virtual machine each fresh page touched costs more than the reads
// themselves. Without them SQLite takes memory as it needs it.
void SetUpSqliteForSmallReads()
{
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        // Nor does it need the counts of memory in use, kept under a lock.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)done;
}

SqliteConnection::SqliteConnection(const std::string& path, int busyTimeoutMs)
{
    SetUpSqliteForSmallReads();
    // No URI names: the path is a file name, whatever characters it holds.
    const int result =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK) {
        const std::string message = Describe(db_, result);
        sqlite3_close(db_);
        throw SqliteFailure(message);
    }
    sqlite3_extended_result_codes(db_, 1);
    SetBusyTimeout(busyTimeoutMs);
}

SqliteConnection::~SqliteConnection()
{
    for (const auto& [sql, statement] : idle_)
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void SqliteConnection::Abandon()
{
    // The statements are the parent's as much as the connection is.
    idle_.clear();
    db_ = nullptr;
}

sqlite3_stmt* SqliteConnection::TakeStatement(const char* sql)
{
    if (const auto idle = idle_.find(sql); idle != idle_.end()) {
        sqlite3_stmt* const statement = idle->second;
        idle_.erase(idle);
        return statement;
    }
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (result != SQLITE_OK)
        throw SqliteFailure(Describe(db_, result));
    return statement;
}

void SqliteConnection::ReturnStatement(const char* sql, sqlite3_stmt* statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const std::string key = sql;
    // A second statement of the same SQL, taken while the first was in use,
    // is not kept.
    if (!idle_.try_emplace(key, statement).second)
        sqlite3_finalize(statement);
}

void SqliteConnection::SetBusyTimeout(int busyTimeoutMs)
{
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

void SqliteConnection::Execute(const char* sql)
{
    const int result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        throw SqliteFailure(Describe(db_, result));
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, const char* sql)
    : connection_(connection)
    , sql_(sql)
    , db_(connection.Handle())
    , stmt_(connection.TakeStatement(sql))
{
}

SqliteStatement::~SqliteStatement()
{
    // Kept for the next use only while the connection is still its owner's.
    if (connection_.Handle() != db_)
        return;
    try {
        connection_.ReturnStatement(sql_, stmt_);
    } catch (...) {
        // No room to keep it: a destructor must not throw.
        sqlite3_finalize(stmt_);
    }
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
