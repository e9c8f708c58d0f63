#pragma once

#include <any>
#include <cstdint>

#include "engine/ui/PointerFeedback.h"
#include "platform/scene/Node.h"
#include "platform/scene/WiredEvent.h"
#include "platform/ui/elements/Image.h"
#include "platform/ui/elements/Text.h"
#include "platform/ui/pointer/PointerListeners.h"

namespace Quarn {

class FUIToggle;

/// A group of toggles of which at most one is selected. Its events are raised for every member, after the member's own.
class FUIToggleRoot : public Platform::Component {
public:
    static constexpr std::string_view MAIN_FIELD = "Selected";

    /// One that the layout presets is selected, with events, when it starts.
    Weak<FUIToggle> Selected;
    Platform::WiredEvent<FUIToggle&> OnSelectEvent;
    Platform::WiredEvent<FUIToggle&> OnDeselectEvent;

    static constexpr auto Fields() {
        return std::tuple{Field{"Selected", &FUIToggleRoot::Selected},
                          Field{"OnSelectEvent", &FUIToggleRoot::OnSelectEvent},
                          Field{"OnDeselectEvent", &FUIToggleRoot::OnDeselectEvent}};
    }
};

/// A member of a radio group, selected by a click. It has no part in the clickables' debounce.
class FUIToggle : public Platform::Component, public Platform::ClickListener, public Platform::HoverListener {
public:
    static constexpr float ANIM_TIME = 0.25F;

    /// The look of one of the two states. Every reference is optional.
    struct Style {
        /// Shown only in this state.
        Weak<Platform::Node> Element;
        Weak<Platform::Graphic> Image;
        Platform::Color ImageColor = Platform::Colors::WHITE;
        Weak<Platform::Text> Label;
        /// 0 leaves the label's size.
        int32_t FontSize = 0;
        Platform::Color FontColor = Platform::Colors::WHITE;

        static constexpr auto Fields() {
            return std::tuple{Field{"Element", &Style::Element},       Field{"Image", &Style::Image},
                              Field{"ImageColor", &Style::ImageColor}, Field{"Label", &Style::Label},
                              Field{"FontSize", &Style::FontSize},     Field{"FontColor", &Style::FontColor}};
        }

        void Apply(bool isAnim) const;
        void TryActiveElement(bool isActive) const;
    };

    /// The nearest group above the toggle when the layout names none.
    Weak<FUIToggleRoot> Root;
    bool IsDisableClickSound = false;
    Style SelectStyle;
    Style DeselectStyle;
    Platform::WiredEvent<FUIToggle&> OnSelectEvent;
    Platform::WiredEvent<FUIToggle&> OnDeselectEvent;
    /// Free for the screen that owns the widget.
    std::any UserData;

    static constexpr auto Fields() {
        return std::tuple{Field{"Root", &FUIToggle::Root},
                          Field{"IsDisableClickSound", &FUIToggle::IsDisableClickSound},
                          Field{"SelectStyle", &FUIToggle::SelectStyle},
                          Field{"DeselectStyle", &FUIToggle::DeselectStyle},
                          Field{"OnSelectEvent", &FUIToggle::OnSelectEvent},
                          Field{"OnDeselectEvent", &FUIToggle::OnDeselectEvent}};
    }

    static constexpr auto Methods() { return std::tuple{Platform::Method{"SetIsSelected", &FUIToggle::SetIsSelected}}; }

    bool IsSelected() const;
    /// Selecting first deselects the member that was selected.
    void SetIsSelected(bool isSelected);

    /// Apply the style and raise the events, without touching the group's `Selected`.
    void Select();
    void Deselect();

    void OnPointerClick(const Platform::PointerEvent& event) override;
    void OnPointerEnter(const Platform::PointerEvent&) override { mIsHovered = true; }
    void OnPointerExit(const Platform::PointerEvent&) override { mIsHovered = false; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// An `AssertionError` for a toggle without a group.
    FUIToggleRoot& Group() const;

    bool mIsHovered = false;
    PointerFeedback mFeedback;
    Weak<Platform::Image> mFeedbackImage;
};

} // namespace Quarn
