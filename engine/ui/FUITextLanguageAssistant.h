#pragma once

#include "platform/ui/elements/Text.h"

namespace Quarn {

/// Marks a text of a layout for translators. It does nothing in the running game.
class FUITextLanguageAssistant : public Platform::Component {
public:
    Weak<Platform::Text> Text;

    static constexpr auto Fields() { return std::tuple{Field{"Text", &FUITextLanguageAssistant::Text}}; }
};

} // namespace Quarn
