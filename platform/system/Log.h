#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Delegate.h"

namespace Platform {

enum class ELogKind : uint8_t { Info, Warning, Error };

struct LogMessage {
    std::string Text;
    /// Where it came from, if the writer told.
    std::string Stack;
    ELogKind Kind = ELogKind::Info;
};

/// The engine's log. Any thread may write; a message is on the console at once. Listeners get it on the main thread at
/// the start of the next frame, so they may touch the scene, and may log in their turn.
class Log {
public:
    using Listener = Quarn::Delegate<void(const LogMessage&)>;

    static void Write(ELogKind kind, std::string_view text, std::string_view stack = {});

    /// Main thread only. Adding a listener that is there does nothing.
    static void AddListener(const Listener& listener);
    static void RemoveListener(const Listener& listener);

    /// On at first. Tests keep their output short without it.
    static void SetConsoleEnabled(bool isEnabled);

    /// Forgets the listeners, and the messages that they have not got yet.
    static void Reset();
};

} // namespace Platform
