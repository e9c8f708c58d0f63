#pragma once

#include <string>

#include "protocol/Records.h"

namespace Game {

/// The requests that log in and register. Both logins are answered with the `PlayerData`.
struct UserProto {
    /// By name and password, or by the token of an earlier login alone.
    struct Login {
        std::string Username;
        std::string Password;
        std::string Token;
        std::string ClientVersion;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "Username", &Login::Username}, Field{2, "Password", &Login::Password},
                              Field{4, "Token", &Login::Token}, Field{5, "ClientVersion", &Login::ClientVersion}};
        }
    };

    /// With the user that the platform's login SDK reported.
    struct SdkLogin {
        std::string UserId;
        std::string Name;
        std::string ClientVersion;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "UserId", &SdkLogin::UserId}, Field{2, "Name", &SdkLogin::Name},
                              Field{3, "ClientVersion", &SdkLogin::ClientVersion}};
        }
    };

    struct SetUserInfo {
        std::string Email;
        std::string Tel;
        std::string Password;

        static constexpr auto Fields() {
            using T = SetUserInfo;
            return std::tuple{Field{1, "Email", &T::Email}, Field{2, "Tel", &T::Tel},
                              Field{3, "Password", &T::Password}};
        }
    };
};

} // namespace Game
