#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

/// The preferences of the logged-in player, kept on this device or with the account. While nobody is logged in there
/// are none: reading gives the fallback, and writing does nothing.
class PlayerPrefsEx {
public:
    /// What the keys on this device begin with: the player's id.
    static std::string Prefix();

    static std::string GetLocalString(std::string_view key, std::string_view fallback = {});
    /// No text removes the preference.
    static void SetLocalString(std::string_view key, std::optional<std::string> value);
    static int32_t GetLocalInt(std::string_view key, int32_t fallback = 0);
    /// 0 removes the preference.
    static void SetLocalInt(std::string_view key, int32_t value);

    static int32_t GetServer(const std::string& key, int32_t fallback = 0);
    /// Takes effect when the server has agreed.
    static void SetServer(std::string key, int32_t value);

    /// Whether the account has the key, or this run has read or written it on the device.
    static bool Exists(const std::string& key);

    /// Forgets what this run has read and written.
    static void Reset();
};

} // namespace Game
