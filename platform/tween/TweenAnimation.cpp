#include "platform/tween/TweenAnimation.h"

#include "platform/scene/Node.h"
#include "platform/storage/Storage.h"
#include "platform/tween/TweenChannel.h"
#include "platform/ui/elements/Fader.h"
#include "platform/ui/elements/Image.h"
#include "platform/ui/elements/Text.h"

namespace Platform {

namespace {

using EProperty = TweenAnimation::EProperty;

TweenChannel ChannelOf(Node& node, EProperty property) {
    switch (property) {
        case EProperty::Scale: return TweenChannel::Scale(node);
        case EProperty::Position: return TweenChannel::Position(node);
        case EProperty::Rotation: return TweenChannel::Angles(node);
        case EProperty::Color: return TweenChannel::Tint(node.GetComponent<Graphic>());
        case EProperty::Alpha:
            if (auto* const fader = node.FindComponent<Fader>()) {
                return TweenChannel::Alpha(*fader);
            }
            return TweenChannel::Alpha(node.GetComponent<Graphic>());
        case EProperty::Fill: return TweenChannel::Fill(node.GetComponent<Image>());
        case EProperty::FontSize: return TweenChannel::FontSize(node.GetComponent<Text>());
    }
    throw Quarn::ArgumentError("unknown tween property");
}

/// The numbers that were not written come from `authored`.
Vec4 Resolve(const TweenEnd& end, EProperty property, Vec4 authored) {
    if (end.Count == 1) {
        // The interface turns about z only.
        return property == EProperty::Rotation ? Vec4(authored.x, authored.y, end.Numbers.x, 0) : Vec4(end.Numbers.x);
    }
    for (int i = 0; i < end.Count; ++i) {
        authored[i] = end.Numbers[i];
    }
    return authored;
}

} // namespace

void TweenEnd::Load(const StoredValue& stored, LoadContext& /*context*/) {
    if (stored.IsText() && stored.Text().starts_with('#')) {
        *this = {ToVec4(Read<Color>(stored)), Vec4::length()};
        return;
    }
    if (stored.Items().size() > Vec4::length()) {
        stored.Fail("expected at most four numbers");
    }
    Count = 0;
    for (const StoredValue& number : stored.Items()) {
        Numbers[Count++] = number.Number();
    }
}

Tween& TweenAnimation::GetTween() {
    if (mTween) {
        return *mTween;
    }
    TweenChannel channel = ChannelOf(GetNode(), Property);
    const Vec4 authored = mAuthoredValue.value_or(channel.Get());
    mAuthoredValue = authored;

    Tween& tween = Tweens::Add(*this, channel.Get, channel.Set, Resolve(To, Property, authored), Duration);
    tween.SetStart(Resolve(From, Property, authored)).SetEase(Ease).SetDelay(Delay);
    tween.SetRealTime(RealTime).SetKept(!AutoKill).OnComplete([this] { OnComplete.Invoke(); });
    if (Yoyo) {
        tween.SetYoyoLoops(Loops);
    } else {
        tween.SetLoops(Loops);
    }
    tween.Pause();
    mTween = &tween;
    return tween;
}

void TweenAnimation::PlayBackward() {
    GetTween().SkipToEnd();
    GetTween().PlayBackward();
}

void TweenAnimation::OnCreate() {
    bool isFollowing = false;
    for (TweenAnimation* sibling : GetNode().FindComponents<TweenAnimation>()) {
        // The ends of all the node's tweens are taken before the first of them moves anything.
        if (!sibling->mAuthoredValue) {
            sibling->GetTween();
        }
        isFollowing |= sibling != this && sibling->Property == Property && sibling->IsPlaying();
    }
    if (AutoPlay && isFollowing) {
        // A fade-out that waits for a fade-in must not show its own start meanwhile.
        GetTween().Play();
    } else if (AutoPlay) {
        Restart();
    }
}

} // namespace Platform
