/*
 * Wraps an SQLite connection, its prepared statements and its transactions so that failures
 * surface as exceptions. `Query` prepares a `Rows`, binds its values from left to right and leaves
 * the stepping to the caller, while `Run` steps once and drops the statement. A `Rows` and a
 * `Transaction` only refer to the connection, so both must end before the `Database` does.
 */
#include "server/accounts/Database.h"

#include <sqlite3.h>

#include "base/Errors.h"

namespace Game {

Database::Database(const std::string& path) : mConnection(nullptr, &sqlite3_close) {
    sqlite3* connection = nullptr;
    int status = sqlite3_open(path.c_str(), &connection);
    // Owned before the status is looked at, since a failed open usually still yields a handle that
    // must be closed.
    mConnection.reset(connection);
    // With a write-ahead log, FULL syncs the log at each commit, on which the promise of `Commit`
    // rests.
    if (status == SQLITE_OK) {
        // Only the first statement finds out that the file is damaged or cannot be written.
        status =
            sqlite3_exec(connection, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
    if (status != SQLITE_OK) {
        throw Quarn::IOError("cannot open " + path + ": " + sqlite3_errstr(status));
    }
}

int64_t Database::LastInsertedId() const {
    return sqlite3_last_insert_rowid(mConnection.get());
}

void Database::AddFunction(const char* name, std::string (*transform)(std::string_view)) {
    // Captures nothing, so that it converts to the plain function pointer SQLite takes;
    // `transform` reaches it as user data.
    const auto call = [](sqlite3_context* context, int /*count*/, sqlite3_value** values) {
        // Read before the size below, because this call may convert the value to text. NULL
        // becomes an empty text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
        const auto function = reinterpret_cast<std::string (*)(std::string_view)>(sqlite3_user_data(context));
        // An exception must not unwind through the library, which would be left in the middle of its statement.
        try {
            const std::string result =
                function(std::string_view(text != nullptr ? text : "", sqlite3_value_bytes(values[0])));
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as `result` ends with this block.
            sqlite3_result_text64(context, result.data(), result.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } catch (const std::exception& error) {
            sqlite3_result_error(context, error.what(), -1);
        }
    };
    const int status =
        sqlite3_create_function_v2(mConnection.get(), name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   reinterpret_cast<void*>(transform), call, nullptr, nullptr, nullptr);
    if (status != SQLITE_OK) {
        throw Quarn::IOError(std::string("account database: ") + sqlite3_errstr(status));
    }
}

Database::Transaction::Transaction(Database& database) : mDatabase(database) {
    // Takes the write lock now rather than at the first change, so a flow that reads and then
    // writes cannot lose its turn in between. SQLite does not nest these: a second one throws and
    // leaves the first open.
    mDatabase.Run("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    sqlite3* connection = mDatabase.mConnection.get();
    // Autocommit is off only while a transaction is open, so nothing happens after a successful
    // commit. One whose commit failed and left it open is undone here.
    if (sqlite3_get_autocommit(connection) == 0) {
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

Database::Rows::Rows(sqlite3& connection, const char* sql)
    : mConnection(connection), mStatement(nullptr, &sqlite3_finalize) {
    sqlite3_stmt* statement = nullptr;
    // Compiles only the first statement in `sql`, so each call must pass just one.
    Check(sqlite3_prepare_v2(&connection, sql, -1, &statement, nullptr));
    mStatement.reset(statement);
}

void Database::Rows::Check(int status) const {
    if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE) {
        // The message is that of the connection's latest call, so check a status before making
        // another.
        throw Quarn::IOError(std::string("account database: ") + sqlite3_errmsg(&mConnection));
    }
}

void Database::Rows::Bind(int64_t value) {
    // Parameters count from 1, hence the increment first: two values go to 1 and 2.
    Check(sqlite3_bind_int64(mStatement.get(), ++mBound, value));
}

void Database::Rows::Bind(std::string_view text) {
    // Copied, because a temporary such as a composed name is gone before the first step.
    Check(sqlite3_bind_text64(mStatement.get(), ++mBound, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Database::Rows::Bind(std::span<const uint8_t> blob) {
    Check(sqlite3_bind_blob64(mStatement.get(), ++mBound, blob.data(), blob.size(), SQLITE_TRANSIENT));
}

bool Database::Rows::Next() {
    // A statement that returns no rows does all its work in this one step and answers false.
    const int status = sqlite3_step(mStatement.get());
    Check(status);
    return status == SQLITE_ROW;
}

int64_t Database::Rows::Integer(int column) const {
    return sqlite3_column_int64(mStatement.get(), column);
}

std::vector<uint8_t> Database::Rows::Blob(int column) const {
    // Columns count from 0, unlike parameters. NULL gives a null pointer and size 0, hence an
    // empty vector.
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(mStatement.get(), column));
    return {bytes, bytes + sqlite3_column_bytes(mStatement.get(), column)};
}

} // namespace Game
