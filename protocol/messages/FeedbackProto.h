#pragma once

#include <cstddef>
#include <string>

#include "protocol/Records.h"

namespace Game {

/// What the player, and the client itself, report to the developers.
struct FeedbackProto {
    struct Data {
        std::string Content;
        std::string Contact;
        std::string Device;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "Content", &Data::Content}, Field{2, "Contact", &Data::Contact},
                              Field{3, "Device", &Data::Device}};
        }
    };

    struct RecordException {
        /// What the client sends of an error and its stack at most, in 16-bit units.
        static constexpr size_t MAX_LENGTH = 2048;

        std::string Text;

        static constexpr auto Fields() { return std::tuple{Field{1, "Text", &RecordException::Text}}; }
    };
};

} // namespace Game
