#pragma once

#include "protocol/messages/UserProto.h"
#include "server/ServerSettings.h"
#include "server/accounts/AccountStore.h"
#include "server/accounts/PasswordWorker.h"

namespace Game {

/// Checks logins and registers whoever is unknown and brings a password. A login answers the player's data with the
/// token for the next one, or throws a `Refusal`.
class Authenticator {
public:
    Authenticator(AccountStore& store, const ServerSettings& settings, PeerLedger& ledger)
        : mStore(store),
          mIsSdkLoginAllowed(settings.IsSdkLoginAllowed),
          mPasswords(ledger, settings.ScryptCost, PasswordWorker::ThreadsFor(settings.ScryptCost)) {}

    /// By the password when there is a user name, else by the token. The hashing takes its turn with the other logins
    /// from the peer's address.
    Quarn::Task<PlayerData> Login(UserProto::Login request, std::string peerAddress);
    Quarn::Task<PlayerData> Login(UserProto::SdkLogin request);

private:
    Quarn::Task<PlayerData> LoginByPassword(std::string typed, std::string password, std::string peerAddress);
    PlayerData Register(const Identity& identity, const Secrets::Hash& passwordHash, std::string name);
    PlayerData Resume(int64_t accountId, std::string token);

    AccountStore& mStore;
    bool mIsSdkLoginAllowed;
    PasswordWorker mPasswords;
};

} // namespace Game
