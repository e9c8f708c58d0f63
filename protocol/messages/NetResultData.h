#pragma once

#include <cstdint>
#include <string>

#include "base/reflection/EnumNames.h"
#include "protocol/Records.h"

namespace Game {

/// The state of a reply. Each name is also the language key of the state's text.
enum class ENetStateCode : uint16_t {
    Success = 0,
    Exception = 1,
    Failure = 10,
    /// Never sent: the client's own answer when the link fails.
    Timeout,
    FrequentOperations,
    NoLogin,
    TypeError,
    VersionError,
    LoginFailure,
    CostFailure,
    PasswordFailure,
    NotFound,
    CountError,
    TeamMemberMaximized,
    AlreadyExists,
    AlreadyStart,
    AlreadyGet,
};

constexpr Quarn::EnumTable NamesOf(ENetStateCode) {
    using enum ENetStateCode;
    return Quarn::EnumNames<Success, Exception, Failure, Timeout, FrequentOperations, NoLogin, TypeError, VersionError,
                            LoginFailure, CostFailure, PasswordFailure, NotFound, CountError, TeamMemberMaximized,
                            AlreadyExists, AlreadyStart, AlreadyGet>();
}

template <class T = void>
struct NetResultData;

/// The envelope that answers every request.
template <>
struct NetResultData<void> {
    ENetStateCode StateCode = ENetStateCode::Success;
    std::string Message;

    bool IsSuccess() const { return StateCode == ENetStateCode::Success; }
    std::string ToString() const { return Quarn::EnumToString(StateCode) + "|" + Message; }

    static constexpr auto Fields() {
        return std::tuple{Field{1, "StateCode", &NetResultData::StateCode},
                          Field{2, "Message", &NetResultData::Message}};
    }
};

/// The envelope with data. T is an optional where a reply may come without any, as a refused login does.
template <class T>
struct NetResultData : NetResultData<> {
    T Data{};

    static constexpr auto Fields() {
        return std::tuple_cat(NetResultData<>::Fields(), std::tuple{Field{3, "Data", &NetResultData::Data}});
    }
};

} // namespace Game
