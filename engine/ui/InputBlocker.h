#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/WiredEvent.h"

namespace Platform {
class Text;
}

namespace Quarn {

/// The overlay that swallows all input while the player waits, and says what for. It is up while any label or anonymous
/// opening is. A label is open once however often it was opened, so the first to close it closes it for all. What is
/// open outlives the component. Main thread only.
class InputBlocker : public Platform::Component {
public:
    static constexpr float NO_TIMEOUT = std::numeric_limits<float>::max();

    /// Closes its label when it is disposed or goes out of scope.
    class [[nodiscard]] Token {
    public:
        float Timeout = 0;
        std::string Label;

        Token() = default;
        Token(Token&& other) noexcept { *this = std::move(other); }
        /// Disposes the token that was here, unless both have the same label.
        Token& operator=(Token&& other) noexcept;
        ~Token() { Dispose(); }

        /// Only the first call counts.
        void Dispose();
        /// Leaves the label open, for `Close` or its time-out to end.
        void Detach() { mIsHeld = false; }

        friend bool operator==(const Token& left, const Token& right) { return left.Label == right.Label; }

    private:
        friend class InputBlocker;

        bool mIsHeld = false;
    };

    static inline Weak<InputBlocker> Inst;

    /// Shown while blocking.
    Weak<Platform::Node> Content;
    /// Shows the label that was opened last.
    Weak<Platform::Text> Label;
    Platform::WiredEvent<> OnActive;
    Platform::WiredEvent<> OnDeactive;

    static constexpr auto Fields() {
        return std::tuple{Field{"Content", &InputBlocker::Content}, Field{"Label", &InputBlocker::Label},
                          Field{"OnActive", &InputBlocker::OnActive}, Field{"OnDeactive", &InputBlocker::OnDeactive}};
    }

    /// Time-outs count down in every second frame only, so one takes about twice its seconds. A label that is open
    /// already keeps the time-out it has.
    static Token Open(std::string_view label, float timeout = NO_TIMEOUT);
    static void Close(std::string_view label);

    /// Anonymous openings are counted, and must be balanced.
    static void Open();
    static void Close();

    static bool IsActive();
    /// Forgets whatever is open, without events.
    static void Reset();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    static void Activate();
    static void Deactivate();
};

} // namespace Quarn
