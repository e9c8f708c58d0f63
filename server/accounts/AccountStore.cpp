/*
 * Keeps accounts, the composed forms of their names and players' reports in three tables of one
 * SQLite file. The methods run their SQL on one shared connection, so what they change between
 * `Begin` and `Commit` stands or falls together. A new account takes two steps: `Add` makes its
 * row and composed name, then `Save` fills in the record that `Load` reads. The hashes of password
 * and token have columns of their own, outside that record.
 */
#include "server/accounts/AccountStore.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "base/Errors.h"
#include "serialization/DataSerializer.h"
#include "server/ReadIntact.h"

namespace Game {

using Quarn::DataSerializer;

namespace {

constexpr int64_t KEPT_REPORTS = 1000;

/// Unicode's composed form (NFC).
std::string Composed(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted here.
    const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString composed;
    if (U_SUCCESS(status)) {
        composed = composer->normalize(icu::UnicodeString::fromUTF8(text), status);
    }
    // One check serves both calls, since a failed first one leaves `status` set and skips the
    // second. On success "e" followed by U+0301 has become the single U+00E9.
    if (U_FAILURE(status)) {
        throw Quarn::IOError(std::string("cannot compose a name: ") + u_errorName(status));
    }
    std::string bytes;
    return composed.toUTF8String(bytes);
}

} // namespace

AccountStore::AccountStore(const std::string& path) : mDatabase(path) {
    // Must come before the last statement below, whose SQL calls the function by this name.
    mDatabase.AddFunction("composed", Composed);
    mDatabase.Run(
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, "
        "name TEXT NOT NULL, password_hash BLOB, token_hash BLOB UNIQUE, record BLOB, UNIQUE (kind, name))");
    mDatabase.Run(
        "CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY, account INTEGER NOT NULL, "
        "time TEXT DEFAULT CURRENT_TIMESTAMP, kind TEXT NOT NULL, text TEXT)");
    // Names stay as they were typed; beside them is their composed form, to be found by. An index on an expression
    // would do the same, but every program that adds an account, older servers among them, would then need the
    // function. The accounts that such a program added get their form here.
    mDatabase.Run(
        "CREATE TABLE IF NOT EXISTS composed_names (account INTEGER PRIMARY KEY, kind INTEGER NOT NULL, "
        "name TEXT NOT NULL)");
    // Not unique, because two accounts may have names that differ only until they are composed.
    mDatabase.Run("CREATE INDEX IF NOT EXISTS composed_names_by_name ON composed_names (kind, name)");
    // Runs at each start, but an account that already has its row here is passed over.
    mDatabase.Run(
        "INSERT INTO composed_names SELECT id, kind, composed(name) FROM accounts "
        "WHERE id NOT IN (SELECT account FROM composed_names)");
}

// Compares the name as typed, and the table's UNIQUE rule leaves at most one match. A NULL
// `password_hash` comes back as an empty one.
std::optional<AccountStore::Credentials> AccountStore::Find(const Identity& identity) {
    Database::Rows rows = mDatabase.Query("SELECT id, password_hash FROM accounts WHERE kind = ? AND name = ?",
                                          static_cast<int64_t>(identity.Kind), identity.Key);
    return rows.Next() ? std::optional(Credentials{rows.Integer(0), rows.Blob(1)}) : std::nullopt;
}

std::optional<AccountStore::Credentials> AccountStore::FindAlike(const Identity& identity) {
    Database::Rows rows = mDatabase.Query(
        "SELECT id, password_hash FROM composed_names JOIN accounts ON id = account "
        "WHERE composed_names.kind = ? AND composed_names.name = ? ORDER BY id",
        static_cast<int64_t>(identity.Kind), Composed(identity.Key));
    return rows.Next() ? std::optional(Credentials{rows.Integer(0), rows.Blob(1)}) : std::nullopt;
}

// Only the token's hash is stored, so the lookup hashes what it is given. An account without a
// token holds NULL, which `=` never matches.
std::optional<int64_t> AccountStore::FindByToken(std::string_view token) {
    Database::Rows rows = mDatabase.Query("SELECT id FROM accounts WHERE token_hash = ?", Secrets::HashToken(token));
    return rows.Next() ? std::optional(rows.Integer(0)) : std::nullopt;
}

// A name already taken within its kind breaks the UNIQUE rule and throws. Without a transaction
// around both inserts, a failure of the second would leave an account that `FindAlike` misses
// until the next start.
int64_t AccountStore::Add(const Identity& identity, const Secrets::Hash& passwordHash) {
    mDatabase.Run("INSERT INTO accounts (kind, name, password_hash) VALUES (?, ?, ?)",
                  static_cast<int64_t>(identity.Kind), identity.Key, passwordHash);
    const int64_t accountId = mDatabase.LastInsertedId();
    mDatabase.Run("INSERT INTO composed_names VALUES (?, ?, ?)", accountId, static_cast<int64_t>(identity.Kind),
                  Composed(identity.Key));
    return accountId;
}

void AccountStore::SetToken(int64_t accountId, std::string_view token) {
    mDatabase.Run("UPDATE accounts SET token_hash = ? WHERE id = ?", Secrets::HashToken(token), accountId);
}

Account AccountStore::Load(int64_t accountId) {
    Database::Rows rows = mDatabase.Query("SELECT record FROM accounts WHERE id = ?", accountId);
    // Going on with what could be read would write the loss back.
    std::optional<Account> account = rows.Next() ? ReadIntact<Account>(rows.Blob(0)) : std::nullopt;
    // A record that reads well but carries another account's id is refused too, as `Save` would
    // write it to that other row.
    if (!account || account->Player._id != accountId) {
        throw Quarn::IOError("account " + std::to_string(accountId) + " is missing or damaged");
    }
    return std::move(*account);
}

// The id inside the record picks the row; one that matches no row changes nothing and raises no
// error.
void AccountStore::Save(const Account& account) {
    mDatabase.Run("UPDATE accounts SET record = ? WHERE id = ?", DataSerializer::PoolSerialize(account).Span(),
                  account.Player._id);
}

void AccountStore::AddReport(int64_t accountId, std::string_view kind, std::string_view text) {
    mDatabase.Run("INSERT INTO reports (account, kind, text) VALUES (?, ?, ?)", accountId, kind, text);
    // After report 1500 this deletes ids up to 500 and keeps 501 to 1500. Up to id 1000 the bound
    // is zero or less, so nothing goes.
    mDatabase.Run("DELETE FROM reports WHERE id <= ?", mDatabase.LastInsertedId() - KEPT_REPORTS);
}

} // namespace Game
