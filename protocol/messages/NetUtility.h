#pragma once

#include <string>
#include <vector>

#include "protocol/messages/NetResultData.h"
#include "serialization/DataSerializer.h"

namespace Game {

/// The bytes with which a server answers a request.
class NetUtility {
public:
    static std::vector<uint8_t> ResponseResult(ENetStateCode code, std::string message = {}) {
        return BytesOf(NetResultData<>{code, std::move(message)});
    }

    template <class T>
    static std::vector<uint8_t> ResponseResult(ENetStateCode code, T data, std::string message) {
        return BytesOf(NetResultData<T>{{code, std::move(message)}, std::move(data)});
    }

private:
    template <class Result>
    static std::vector<uint8_t> BytesOf(const Result& result) {
        return Quarn::DataSerializer::PoolSerialize(result).Stream.ToArray();
    }
};

} // namespace Game
