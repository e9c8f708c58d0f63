#pragma once

#include <optional>

#include "server/Secrets.h"
#include "server/accounts/Account.h"
#include "server/accounts/Database.h"

namespace Game {

/// Who an account belongs to. A user name and a platform's user id of the same spelling are different people.
struct Identity {
    enum class EKind : uint8_t { Username, SdkUser };

    EKind Kind = EKind::Username;
    std::string Key;
};

/// The accounts on disk. Nothing is cached, so a change that is not committed leaves no trace.
class AccountStore {
public:
    struct Credentials {
        int64_t AccountId = 0;
        Secrets::Hash PasswordHash;
    };

    explicit AccountStore(const std::string& path);

    Database::Transaction Begin() { return Database::Transaction(mDatabase); }

    std::optional<Credentials> Find(const Identity& identity);
    /// The oldest account whose name is the same as the identity's once both are composed, as "Zoë" is of "Zoe" and
    /// a combining diaeresis: one that would show as the other.
    std::optional<Credentials> FindAlike(const Identity& identity);
    std::optional<int64_t> FindByToken(std::string_view token);

    /// Answers the id of a new account, which the same transaction must go on to `Save`.
    int64_t Add(const Identity& identity, const Secrets::Hash& passwordHash);
    /// An account has one token; this voids the last.
    void SetToken(int64_t accountId, std::string_view token);

    Account Load(int64_t accountId);
    void Save(const Account& account);

    /// Keeps feedback or an error report, at the cost of the oldest once there are many.
    void AddReport(int64_t accountId, std::string_view kind, std::string_view text);

private:
    Database mDatabase;
};

} // namespace Game
