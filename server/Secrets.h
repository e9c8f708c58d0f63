#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

/// Values that nobody can guess, and the forms in which secrets are stored. Any thread may call these.
class Secrets {
public:
    using Hash = std::vector<uint8_t>;

    /// Positive.
    static int64_t NewTicket();
    static std::string NewToken();

    /// A token is random enough to need neither salt nor stretching, so it can be looked up by its hash.
    static Hash HashToken(std::string_view token);

    /// The cost, a new salt and the scrypt key. A hash stays valid when the cost of new ones changes.
    static Hash HashPassword(std::string_view password, uint8_t cost);
    static bool IsPassword(std::string_view password, std::span<const uint8_t> hash);
};

} // namespace Game
