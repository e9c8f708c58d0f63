#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct PlayerData;

/// Tells which field of the `PlayerData` has changed and, in a map, which entry.
struct PlayerDataChangeEvent {
    std::string FieldName;
    std::optional<std::string> StrKey;
    int64_t NumKey = 0;

    bool operator==(const PlayerDataChangeEvent&) const = default;
};

/// The push that keeps the client's `PlayerData` equal to the server's (docs/protocol.md).
class SetValueBatch {
public:
    static constexpr std::string_view NAME = "SetValue";

    /// The batches that turn `before` into `after`: none when nothing differs, and more than one beyond 255 changes.
    /// An item that has left the bag travels with a count of 0.
    static std::vector<std::vector<uint8_t>> Between(const PlayerData& before, const PlayerData& after);

    /// Applies the entries in order and reports each; an emptied item leaves the bag only after its report. `player` is
    /// asked anew each time, since a report may end the login. A bad entry throws and leaves the rest unread.
    static void Apply(std::span<const uint8_t> batch, const std::function<PlayerData&()>& player,
                      const std::function<void(const PlayerDataChangeEvent&)>& onChange);
};

} // namespace Game
