/*
 * Keeps one state, set by pointer events or by SetState, and paints the image and label to match
 * it. The normal look is read from those widgets, so it has to be taken before another state's
 * colours first overwrite them. Apart from that, each update derives a mood from the state and the
 * hovering and hands it to the pointer feedback.
 */
#include "engine/ui/FUIButton.h"

#include "platform/scene/Node.h"

namespace Quarn {

using Platform::PointerEvent;

void FUIButton::SetState(EState state) {
    if (std::exchange(mState, state) != state) {
        RefreshState();
    }
}

void FUIButton::RefreshState() {
    // A hidden button can be disabled before it is created, and must not then take grey for its normal look.
    if (!mHasNormalLook) {
        TakeNormalLook();
    }
    if (Platform::Image* const image = Image()) {
        image->SetColor(ColorStyles.Of(mState));
        if (const auto& sprite = SpriteStyles.Of(mState)) {
            image->SetSprite(sprite);
        }
    }
    if (Platform::Text* const label = Label()) {
        label->SetColor(ColorLabelStyles.Of(mState));
    }
}

Platform::Image* FUIButton::Image() {
    if (!TargetImage) {
        // The find is kept in the field, so the search runs again only while there is no target or
        // after it has died.
        TargetImage = GetNode().FindComponent<Platform::Image>();
    }
    return TargetImage.Get();
}

Platform::Text* FUIButton::Label() {
    if (!TargetLabel) {
        TargetLabel = GetNode().FindComponentInTree<Platform::Text>();
    }
    return TargetLabel.Get();
}

void FUIButton::OnPointerClick(const PointerEvent& event) {
    if (mState != EState::Disabled) {
        FUIClickable::OnPointerClick(event);
    }
}

void FUIButton::OnPointerDown(const PointerEvent&) {
    ShowUnlessDisabled(EState::Pressed);
}

void FUIButton::OnPointerUp(const PointerEvent&) {
    ShowUnlessDisabled(EState::Normal);
}

void FUIButton::ShowUnlessDisabled(EState state) {
    // Presses and releases cannot lift the disabled state; that takes a call of SetState.
    if (mState != EState::Disabled) {
        mState = state;
        RefreshState();
    }
}

void FUIButton::OnCreate() {
    // In another state RefreshState has already taken the normal look and painted over it. Reading
    // the widgets now would store, say, the disabled grey as normal.
    if (mState == EState::Normal) {
        TakeNormalLook();
    }
}

void FUIButton::TakeNormalLook() {
    mHasNormalLook = true;
    if (const Platform::Image* const image = Image()) {
        ColorStyles.Normal = image->Color();
        SpriteStyles.Normal = image->Sprite();
    }
    if (const Platform::Text* const label = Label()) {
        ColorLabelStyles.Normal = label->Color();
    }
}

void FUIButton::OnEnable() {
    if (mState != EState::Normal) {
        RefreshState();
    }
}

void FUIButton::OnUpdate() {
    // Reads the field rather than calling Image(), so a button without an image does not search
    // for one every frame.
    mFeedback.Approach(Mood(), GetNode(), TargetImage.Get());
}

void FUIButton::OnDisable() {
    mFeedback.Rest(GetNode(), TargetImage.Get());
}

PointerFeedback::EMood FUIButton::Mood() const {
    using EMood = PointerFeedback::EMood;
    // The order matters: stillness and being disabled outrank a press, and a press outranks
    // hovering.
    if (IsStill || mState == EState::Disabled) {
        return EMood::Resting;
    }
    if (mState == EState::Pressed) {
        return EMood::Pressed;
    }
    return mIsHovered ? EMood::Hovered : EMood::Resting;
}

} // namespace Quarn
