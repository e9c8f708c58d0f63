/*
 * Owns the tweens in one list and advances them from a hook in the Animate phase. The makers for
 * single properties pair a TweenChannel with an end value and pass through AddOn to Add, which
 * appends to the list. Kill and Complete act on matching tweens through ForEachOf, but nothing
 * leaves the list until the end of Update.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/scene/FrameLoop.h"
#include "platform/scene/Guarded.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/tween/TweenChannel.h"
#include "platform/ui/elements/Fader.h"
#include "platform/ui/elements/Image.h"
#include "platform/ui/elements/Text.h"

namespace Platform {

namespace {

/// Ended tweens are freed only after an update, so references last through any callback.
std::vector<std::unique_ptr<Tween>> tweens;

Tween& AddOn(Object& target, TweenChannel channel, Vec4 to, float seconds) {
    return Tweens::Add(target, std::move(channel.Get), std::move(channel.Set), to, seconds);
}

// A node matches tweens on its own components, but not the reverse: asking for a component leaves
// the tweens made on its node alone.
bool StandsFor(const Object& asked, const Object& target) {
    const auto* const component = dynamic_cast<const Component*>(&target);
    return &asked == &target || (component != nullptr && &asked == &component->GetNode());
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx. The two bytes of é are C3
// and A9: C3 masks to C0 and starts a character, A9 masks to 80 and continues it.
bool IsContinuationByte(char byte) {
    return (static_cast<uint8_t>(byte) & 0xC0) == 0x80;
}

// With "abcd" and a share of 0.5, two of four characters are revealed, giving "ab" and two digits.
// The generator is static, so its sequence runs on and the digits change from call to call.
std::string Reveal(const std::string& text, float share) {
    static std::minstd_rand random;
    const auto length = static_cast<float>(std::ssize(text) - std::ranges::count_if(text, IsContinuationByte));
    // Rounding down holds back the last character until the share reaches 1.
    const long revealed = std::lround(std::floor(length * share));
    std::string shown;
    long begun = 0;
    for (const char byte : text) {
        // A continuation byte keeps the number of its character, so a character is either copied
        // whole or replaced by one digit.
        begun += IsContinuationByte(byte) ? 0 : 1;
        if (begun <= revealed) {
            shown += byte;
        } else if (!IsContinuationByte(byte)) {
            shown += static_cast<char>('0' + random() % 10);
        }
    }
    return shown;
}

} // namespace

Tween& Tweens::Add(Object& target, Tween::Getter get, Tween::Setter set, Vec4 to, float seconds) {
    FrameLoop::AddHook(EFramePhase::Animate, &Update);
    // Each tween has its own allocation, so the returned reference stays valid when the vector
    // grows.
    return *tweens.emplace_back(std::make_unique<Tween>(target, std::move(get), std::move(set), to, seconds));
}

Tween& Tweens::Number(Object& target, float from, float to, float seconds, std::function<void(float)> set) {
    const auto getStart = [from] { return Vec4(from); };
    return Add(
        target, getStart, [set = std::move(set)](Vec4 value) { set(value.x); }, Vec4(to), seconds);
}

Tween& Tweens::Move(Node& node, Vec3 to, float seconds) {
    return AddOn(node, TweenChannel::Position(node), Vec4(to, 0), seconds);
}

Tween& Tweens::MoveY(Node& node, float to, float seconds) {
    return AddOn(node, TweenChannel::PositionY(node), Vec4(to), seconds);
}

Tween& Tweens::Rotate(Node& node, Vec3 to, float seconds) {
    return AddOn(node, TweenChannel::Angles(node), Vec4(to, 0), seconds);
}

Tween& Tweens::Scale(Node& node, Vec3 to, float seconds) {
    return AddOn(node, TweenChannel::Scale(node), Vec4(to, 0), seconds);
}

Tween& Tweens::Tint(Graphic& graphic, Color to, float seconds) {
    return AddOn(graphic, TweenChannel::Tint(graphic), ToVec4(to), seconds);
}

Tween& Tweens::Alpha(Graphic& graphic, float to, float seconds) {
    return AddOn(graphic, TweenChannel::Alpha(graphic), Vec4(to), seconds);
}

Tween& Tweens::Alpha(Fader& fader, float to, float seconds) {
    return AddOn(fader, TweenChannel::Alpha(fader), Vec4(to), seconds);
}

Tween& Tweens::Fill(Image& image, float to, float seconds) {
    return AddOn(image, TweenChannel::Fill(image), Vec4(to), seconds);
}

Tween& Tweens::FontSize(Text& text, float to, float seconds) {
    return AddOn(text, TweenChannel::FontSize(text), Vec4(to), seconds);
}

Tween& Tweens::Scramble(Text& text, std::string to, float seconds) {
    // The closure holds a bare reference to the text. That relies on the text also being the
    // tween's target, since the setter is not called after the target has ended.
    return Number(text, 0, 1, seconds, [&text, to = std::move(to)](float share) { text.SetString(Reveal(to, share)); });
}

void Tweens::Kill(const Object& target) {
    ForEachOf(target, &Tween::Kill);
}

void Tweens::Complete(const Object& target) {
    ForEachOf(target, &Tween::Complete);
}

void Tweens::ForEachOf(const Object& target, void (Tween::*action)()) {
    // Up to the present count: a callback may add tweens, which are not meant.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        // Looked up by index each time, because a callback that adds a tween may move the vector's
        // storage.
        Tween& tween = *tweens[i];
        // Kept tweens are passed over even when their target matches, and mTarget is read only for
        // live ones.
        if (tween.IsLive() && !tween.mIsKept && StandsFor(target, *tween.mTarget)) {
            (tween.*action)();
        }
    }
}

void Tweens::Update() {
    // The count is taken first, so a tween made by a callback gets its first advance in the next
    // frame.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        Tween& tween = *tweens[i];
        if (tween.IsLive() && tween.IsPlaying()) {
            RunGuarded("a tween", [&tween] { tween.Advance(tween.mIsRealTime ? Time::RealDelta() : Time::Delta()); });
        }
    }
    // Erasing inside the loop would shift the indices and free a tween whose callback may still be
    // running.
    std::erase_if(tweens, [](const std::unique_ptr<Tween>& tween) { return !tween->IsLive(); });
}

} // namespace Platform
