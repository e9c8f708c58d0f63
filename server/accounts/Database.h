#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Game {

/// An SQLite connection. Values reach it only as bound parameters, and every failure is an `IOError`.
class Database {
public:
    /// The rows of a query, one at a time.
    class Rows {
    public:
        bool Next();
        int64_t Integer(int column) const;
        std::vector<uint8_t> Blob(int column) const;

    private:
        friend class Database;

        Rows(sqlite3& connection, const char* sql);

        void Bind(int64_t value);
        void Bind(std::string_view text);
        void Bind(std::span<const uint8_t> blob);
        void Check(int status) const;

        sqlite3& mConnection;
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> mStatement;
        int mBound = 0;
    };

    /// Undoes everything since its beginning unless it is committed. A flow must not wait while it holds one.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();

        /// The changes are on the disk when this returns.
        void Commit() { mDatabase.Run("COMMIT"); }

    private:
        Database& mDatabase;
    };

    explicit Database(const std::string& path);

    template <class... Values>
    Rows Query(const char* sql, const Values&... values) {
        Rows rows(*mConnection, sql);
        (rows.Bind(values), ...);
        return rows;
    }

    template <class... Values>
    void Run(const char* sql, const Values&... values) {
        Query(sql, values...).Next();
    }

    int64_t LastInsertedId() const;

    /// Lets the statements of this connection call `transform` on a text by `name`. Its result must depend on the
    /// text alone.
    void AddFunction(const char* name, std::string (*transform)(std::string_view));

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> mConnection;
};

} // namespace Game
