/*
 * Runs radio groups in which the group's `Selected` is the sole record of the choice; a toggle
 * keeps no flag and compares itself with it. A click goes through `SetIsSelected`, which updates
 * that record and then lets `Select` or `Deselect` restyle the toggle and raise the events. The
 * hover glow runs apart from this, frame by frame.
 */
#include "engine/ui/FUIToggle.h"

#include "engine/ui/FUIClickable.h"
#include "platform/tween/Tweens.h"

namespace Quarn {
namespace {

using Platform::EEase;
using Platform::Tweens;

void Tint(Platform::Graphic& graphic, Platform::Color color, bool isAnim) {
    if (isAnim) {
        Tweens::Tint(graphic, color, FUIToggle::ANIM_TIME).SetEase(EEase::OutBack);
    } else {
        graphic.SetColor(color);
    }
}

void Resize(Platform::Text& label, float fontSize, bool isAnim) {
    if (isAnim) {
        Tweens::FontSize(label, fontSize, FUIToggle::ANIM_TIME).SetEase(EEase::OutBack);
    } else {
        label.SetFontSize(fontSize);
    }
}

void Show(const FUIToggle::Style& shown, const FUIToggle::Style& hidden, bool isAnim) {
    shown.Apply(isAnim);
    // Hiding comes first, so that an element named by both styles ends up active.
    hidden.TryActiveElement(false);
    shown.TryActiveElement(true);
}

} // namespace

void FUIToggle::Style::Apply(bool isAnim) const {
    if (Image) {
        Tint(*Image, ImageColor, isAnim);
    }
    if (Label) {
        Tint(*Label, FontColor, isAnim);
        if (FontSize > 0) {
            Resize(*Label, static_cast<float>(FontSize), isAnim);
        }
    }
}

void FUIToggle::Style::TryActiveElement(bool isActive) const {
    if (Element) {
        Element->SetActive(isActive);
    }
}

FUIToggleRoot& FUIToggle::Group() const {
    // The search upward serves calls made before `OnStart`, which stores its result in `Root`.
    FUIToggleRoot* const group = Root ? Root.Get() : GetNode().FindComponentUpward<FUIToggleRoot>();
    if (group == nullptr) {
        throw AssertionError("the toggle " + GetNode().Path() + " has no group");
    }
    return *group;
}

bool FUIToggle::IsSelected() const {
    return Group().Selected == this;
}

void FUIToggle::SetIsSelected(bool isSelected) {
    if (isSelected == IsSelected()) {
        return;
    }
    FUIToggleRoot& group = Group();
    if (!isSelected) {
        group.Selected = nullptr;
        Deselect();
        return;
    }
    // The nested call empties `Selected` and raises the old member's events before this toggle
    // takes its place. Listeners hear the deselection first, and find nothing selected while they
    // handle it.
    if (group.Selected) {
        group.Selected->SetIsSelected(false);
    }
    group.Selected = this;
    Select();
}

void FUIToggle::Select() {
    const FUIToggleRoot& group = Group();
    Show(SelectStyle, DeselectStyle, true);
    OnSelectEvent.Invoke(*this);
    group.OnSelectEvent.Invoke(*this);
}

void FUIToggle::Deselect() {
    const FUIToggleRoot& group = Group();
    Show(DeselectStyle, SelectStyle, true);
    OnDeselectEvent.Invoke(*this);
    group.OnDeselectEvent.Invoke(*this);
}

void FUIToggle::OnPointerClick(const Platform::PointerEvent&) {
    if (IsSelected()) {
        return;
    }
    if (!IsDisableClickSound) {
        FUIClickable::PlaySound();
    }
    SetIsSelected(true);
}

void FUIToggle::OnStart() {
    Root = &Group();
    mFeedbackImage = GetNode().FindComponentInTree<Platform::Image>();
    // A preset toggle is already the group's `Selected`, so `SetIsSelected(true)` would return
    // early; `Select` is called directly to apply the style and raise the events. The others take
    // their look at once, without events.
    if (IsSelected()) {
        Select();
    } else {
        Show(DeselectStyle, SelectStyle, false);
    }
}

void FUIToggle::OnUpdate() {
    using EMood = PointerFeedback::EMood;
    mFeedback.Approach(mIsHovered && !IsSelected() ? EMood::Hovered : EMood::Resting, GetNode(), mFeedbackImage.Get());
}

void FUIToggle::OnDisable() {
    mFeedback.Rest(GetNode(), mFeedbackImage.Get());
}

void FUIToggle::OnDestroy() {
    // `Root` is tested first because `IsSelected` would otherwise search for a group again, and
    // throw if there is none left.
    if (Root && IsSelected()) {
        Root->Selected = nullptr;
    }
}

} // namespace Quarn
