/*
 * Keeps small values for each player in two places: on the device through Preferences, under keys
 * that begin with the player's id, and with the account on the server. The device values are
 * cached in localValues by their full key, while the account values are read from the loaded
 * player data, which StoreWithAccount changes after a successful reply. Reset empties the cache
 * alone and leaves the stored values in place.
 */
#include "client/services/PlayerPrefsEx.h"

#include <map>

#include "client/login/LoginService.h"
#include "client/net/GameNet.h"
#include "platform/system/Preferences.h"

namespace Game {
namespace {

using Platform::Preferences;

// Use a key for a number or for a text, not for both: after SetLocalInt, GetLocalString finds the
// cached entry and returns its String, which is empty.
struct LocalValue {
    int32_t Number = 0;
    std::string String;
};

std::map<std::string, LocalValue> localValues;

bool IsLoggedIn() {
    return LoginService::PlayerData() != nullptr;
}

std::string FullKey(std::string_view key) {
    // For the player id 42 and the key "volume" this gives "42volume", so players who share a
    // device do not share values.
    return PlayerPrefsEx::Prefix().append(key);
}

Task<> StoreWithAccount(PlayerProto::CSPlayerPrefs preference) {
    const auto reply = co_await GameNet::Req(preference).Send(true);
    // The player may have logged out while the reply was on its way, and PlayerData would then be
    // null.
    if (reply.IsSuccess() && IsLoggedIn()) {
        LoginService::PlayerData()->Prefs.GetOrAddValueRef(preference.Key) = preference.Value;
    }
}

} // namespace

std::string PlayerPrefsEx::Prefix() {
    return std::to_string(LoginService::Id());
}

std::string PlayerPrefsEx::GetLocalString(std::string_view key, std::string_view fallback) {
    const std::string fullKey = FullKey(key);
    if (const auto cached = localValues.find(fullKey); cached != localValues.end()) {
        return cached->second.String;
    }
    // A missing key is not cached, so each call gets its own fallback.
    if (!Preferences::Contains(fullKey)) {
        return std::string(fallback);
    }
    return localValues[fullKey].String = Preferences::GetString(fullKey, fallback);
}

void PlayerPrefsEx::SetLocalString(std::string_view key, std::optional<std::string> value) {
    if (!IsLoggedIn()) {
        return;
    }
    const std::string fullKey = FullKey(key);
    localValues[fullKey].String = value.value_or("");
    if (value) {
        Preferences::SetString(fullKey, *value);
    } else {
        Preferences::Remove(fullKey);
    }
}

int32_t PlayerPrefsEx::GetLocalInt(std::string_view key, int32_t fallback) {
    if (!IsLoggedIn()) {
        return fallback;
    }
    const auto [entry, isNew] = localValues.try_emplace(FullKey(key));
    if (isNew) {
        // The first read settles the number: with nothing stored, a fallback of 5 is cached, and a
        // later call with 7 still gets 5.
        entry->second.Number = Preferences::GetInt(entry->first, fallback);
    }
    return entry->second.Number;
}

void PlayerPrefsEx::SetLocalInt(std::string_view key, int32_t value) {
    if (!IsLoggedIn()) {
        return;
    }
    const std::string fullKey = FullKey(key);
    localValues[fullKey].Number = value;
    if (value != 0) {
        Preferences::SetInt(fullKey, value);
    } else {
        Preferences::Remove(fullKey);
    }
}

int32_t PlayerPrefsEx::GetServer(const std::string& key, int32_t fallback) {
    const int32_t* const value = IsLoggedIn() ? LoginService::PlayerData()->Prefs.Find(key) : nullptr;
    return value != nullptr ? *value : fallback;
}

void PlayerPrefsEx::SetServer(std::string key, int32_t value) {
    if (IsLoggedIn()) {
        // This class has no instance and no task scope, so the request runs in that of
        // LoginService.
        LoginService::Get().Tasks().Start(StoreWithAccount({std::move(key), value}));
    }
}

bool PlayerPrefsEx::Exists(const std::string& key) {
    return IsLoggedIn() && (localValues.contains(FullKey(key)) || LoginService::PlayerData()->Prefs.ContainsKey(key));
}

void PlayerPrefsEx::Reset() {
    localValues.clear();
}

} // namespace Game
