#pragma once

#include <cstdint>

#include "engine/ui/FUIClickable.h"
#include "engine/ui/PointerFeedback.h"
#include "platform/ui/elements/Image.h"
#include "platform/ui/elements/Text.h"

namespace Quarn {

/// A clickable with three looks. While it is disabled it takes no pointer input at all. The normal look is whatever its
/// image and label show when it is created.
class FUIButton : public FUIClickable, public Platform::PressListener, public Platform::HoverListener {
public:
    enum class EState : int32_t { Normal, Pressed, Disabled };

    template <class T>
    struct StateStyle {
        T Normal{};
        T Pressed{};
        T Disabled{};

        static constexpr auto Fields() {
            return std::tuple{Field{"Normal", &StateStyle::Normal}, Field{"Pressed", &StateStyle::Pressed},
                              Field{"Disabled", &StateStyle::Disabled}};
        }

        const T& Of(EState state) const {
            return state == EState::Normal ? Normal : (state == EState::Pressed ? Pressed : Disabled);
        }
    };

    /// A state without a sprite leaves the one that shows.
    StateStyle<Platform::AssetRef<Platform::Sprite>> SpriteStyles;
    StateStyle<Platform::Color> ColorStyles{{1, 1, 1}, {200 / 255.0F, 200 / 255.0F, 200 / 255.0F}, {0.5F, 0.5F, 0.5F}};
    StateStyle<Platform::Color> ColorLabelStyles{{1, 1, 1}, {1, 235 / 255.0F, 4 / 255.0F}, {0.3F, 0.3F, 0.3F}};
    Weak<Platform::Image> TargetImage;
    Weak<Platform::Text> TargetLabel;
    /// Neither glows under the pointer nor dips when pressed.
    bool IsStill = false;

    static constexpr auto Fields() {
        return std::tuple_cat(
            FUIClickable::Fields(),
            std::tuple{Field{"SpriteStyles", &FUIButton::SpriteStyles}, Field{"ColorStyles", &FUIButton::ColorStyles},
                       Field{"ColorLabelStyles", &FUIButton::ColorLabelStyles},
                       Field{"TargetImage", &FUIButton::TargetImage}, Field{"TargetLabel", &FUIButton::TargetLabel},
                       Field{"IsStill", &FUIButton::IsStill}});
    }

    EState State() const { return mState; }
    void SetState(EState state);
    void RefreshState();

    /// `TargetImage`, or else the image on the button's own node; null without one.
    Platform::Image* Image();
    /// `TargetLabel`, or else the first text at or below the button's node; null without one.
    Platform::Text* Label();

    void OnPointerClick(const Platform::PointerEvent& event) override;
    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;
    void OnPointerEnter(const Platform::PointerEvent&) override { mIsHovered = true; }
    void OnPointerExit(const Platform::PointerEvent&) override { mIsHovered = false; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void TakeNormalLook();
    void ShowUnlessDisabled(EState state);
    PointerFeedback::EMood Mood() const;

    EState mState = EState::Normal;
    bool mHasNormalLook = false;
    bool mIsHovered = false;
    PointerFeedback mFeedback;
};

} // namespace Quarn
