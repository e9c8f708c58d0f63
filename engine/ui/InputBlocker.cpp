/*
 * Tracks labelled openings in a list and anonymous ones in a counter, both in one state for the
 * whole process; blocking lasts while either holds something. The static calls change that state
 * and switch the overlay if there is one, so they also work before the component exists, and
 * `OnCreate` catches up from the state. A label ends through its token, a direct `Close` or the
 * countdown in `OnUpdate`.
 */
#include "engine/ui/InputBlocker.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/scene/Guarded.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/ui/elements/Text.h"

namespace Quarn {
namespace {

struct OpenLabel {
    std::string Label;
    float Timeout = 0;
};

struct BlockerState {
    /// In the order of their opening.
    std::vector<OpenLabel> Tokens;
    uint8_t AnyOpenCount = 0;
    std::string DefaultLabel;
};

BlockerState& State() {
    // Never destroyed: tokens in the scene's routines may be disposed while the process ends.
    static auto* const state = new BlockerState;
    return *state;
}

/// The time-out step for one token; true when it has run out.
bool TokenUpadater(OpenLabel& token) {
    // With `NO_TIMEOUT` this changes nothing: a frame's delta is far below the spacing of floats
    // near the largest one, so such a label never runs out.
    token.Timeout -= Platform::Time::Delta();
    return token.Timeout <= 0;
}

} // namespace

InputBlocker::Token& InputBlocker::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        // Two held tokens with the same label share one entry. If `a` holds "x", then `a =
        // Open("x")` adds no second entry, and disposing `a` here would close the one that the new
        // token stands for.
        if (*this != other || !other.mIsHeld) {
            Dispose();
        }
        Timeout = other.Timeout;
        Label = std::move(other.Label);
        mIsHeld = std::exchange(other.mIsHeld, false);
    }
    return *this;
}

void InputBlocker::Token::Dispose() {
    if (std::exchange(mIsHeld, false)) {
        Platform::RunGuarded("the input blocker", [&] { Close(Label); });
    }
}

InputBlocker::Token InputBlocker::Open(std::string_view label, float timeout) {
    // Read before the entry is added, since afterwards the blocker is active in any case.
    const bool wasActive = IsActive();
    Token token;
    token.Timeout = timeout;
    token.Label = label;
    token.mIsHeld = true;
    if (std::ranges::count(State().Tokens, label, &OpenLabel::Label) == 0) {
        State().Tokens.push_back({token.Label, timeout});
    }
    if (!wasActive) {
        Activate();
    }
    if (Inst) {
        Inst->Label->SetString(label);
    }
    return token;
}

void InputBlocker::Close(std::string_view label) {
    const auto closed = std::erase_if(State().Tokens, [&](const OpenLabel& token) { return token.Label == label; });
    // Closing a label that is not open must not raise `OnDeactive`, though `IsActive` may be false
    // then too.
    if (closed != 0 && !IsActive()) {
        Deactivate();
    }
}

void InputBlocker::Open() {
    const bool wasActive = IsActive();
    ++State().AnyOpenCount;
    if (!wasActive) {
        Activate();
    }
}

void InputBlocker::Close() {
    --State().AnyOpenCount;
    if (!IsActive()) {
        Deactivate();
    }
}

bool InputBlocker::IsActive() {
    return !State().Tokens.empty() || State().AnyOpenCount != 0;
}

void InputBlocker::Reset() {
    State() = {};
}

void InputBlocker::Activate() {
    if (Inst) {
        Inst->Content->SetActive(true);
        Inst->OnActive.Invoke();
    }
}

void InputBlocker::Deactivate() {
    // While the scene ends, the overlay may go before the routine that held the last token.
    if (Inst && !Inst->IsDoomed()) {
        Inst->Label->SetString(State().DefaultLabel);
        Inst->Content->SetActive(false);
        Inst->OnDeactive.Invoke();
    }
}

void InputBlocker::OnCreate() {
    Inst = this;
    // The layout's own text is saved before an open label replaces it, for `Deactivate` to
    // restore.
    State().DefaultLabel = Label->String();
    Content->SetActive(IsActive());
    if (!State().Tokens.empty()) {
        Label->SetString(State().Tokens.back().Label);
    }
}

void InputBlocker::OnUpdate() {
    if (Platform::Time::FrameCount() % 2 != 0) {
        return;
    }
    // Expired labels are copied out first, because `Close` erases from the list that the loop is
    // walking.
    std::vector<std::string> expired;
    for (OpenLabel& token : State().Tokens) {
        if (TokenUpadater(token)) {
            expired.push_back(token.Label);
        }
    }
    for (const std::string& label : expired) {
        Close(label);
    }
}

} // namespace Quarn
