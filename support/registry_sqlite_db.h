#pragma once
// A thin owner of an SQLite connection and its statements, turning every
// failure into SqliteFailure so the hive code reads as a straight line and
// decides in one place what a failure means for its caller.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lanterna::detail {

class SqliteFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteConnection {
public:
    // Opens the file at `path`, creating it when missing, or for reading
    // only when the file may not be written; waits up to `busyTimeoutMs` for
    // locks other connections hold before a statement gives up.
    SqliteConnection(const std::string& path, int busyTimeoutMs);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements that return no rows.
    void Execute(const char* sql);
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQL. Text stops at its first zero byte,
    // as names do when handed to the registry; blobs keep every byte.
    SqliteStatement& BindInt(int index, std::int64_t value);
    SqliteStatement& BindText(int index, const std::string& text);
    SqliteStatement& BindBlob(int index, std::string_view bytes);

    // True while a row is available; false once the statement is done.
    bool Step();
    // Makes it ready to run again, its parameters unbound.
    void Reset();

    std::int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;
    std::string ColumnBlob(int column) const;

private:
    void Check(int result) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN on construction, ROLLBACK on destruction unless committed.
class SqliteTransaction {
public:
    enum class Mode { Read, Write };
    SqliteTransaction(SqliteConnection& connection, Mode mode);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    SqliteConnection& connection_;
    bool open_ = true;
};

} // namespace lanterna::detail
