/*
 * Turns properties of nodes, graphics, faders, images and texts into getter and setter pairs over
 * four floats, so one kind of tween can drive them all. A factory hands its object and two
 * accessors to Bind, which takes the value type from the getter and converts with ToNumbers on
 * reading and FromNumbers on writing. The closures keep a weak pointer, so a channel may outlive
 * its object.
 */
#include "platform/tween/TweenChannel.h"

#include "platform/scene/Node.h"
#include "platform/ui/elements/Fader.h"
#include "platform/ui/elements/Image.h"
#include "platform/ui/elements/Text.h"

namespace Platform {

namespace {

// A single number fills all four places, though only x is read back.
Vec4 ToNumbers(float value) {
    return Vec4(value);
}

Vec4 ToNumbers(Vec3 value) {
    return {value, 0};
}

Vec4 ToNumbers(Color value) {
    return ToVec4(value);
}

template <class Value>
Value FromNumbers(Vec4 numbers) {
    if constexpr (std::is_same_v<Value, float>) {
        return numbers.x;
    } else if constexpr (std::is_same_v<Value, Color>) {
        // A curve that overshoots must not lead out of the range of colours.
        const Vec4 shown = glm::clamp(numbers, 0.0F, 1.0F);
        return {shown.r, shown.g, shown.b, shown.a};
    } else {
        // A Vec3 keeps x, y and z and drops the w that ToNumbers padded with 0.
        return Value(numbers);
    }
}

// The getter's result alone decides Value, so the setter must accept that type too.
template <class Owner, class Get, class Set>
TweenChannel Bind(Owner& object, Get get, Set set) {
    using Value = std::remove_cvref_t<std::invoke_result_t<Get, Owner&>>;
    const Weak<Owner> owner = &object;
    return {[owner, get] { return owner ? ToNumbers(std::invoke(get, *owner)) : Vec4(0); },
            [owner, set](Vec4 numbers) {
                if (owner) {
                    std::invoke(set, *owner, FromNumbers<Value>(numbers));
                }
            }};
}

} // namespace

TweenChannel TweenChannel::Position(Node& node) {
    return Bind(node, &Node::LocalPosition, &Node::SetLocalPosition);
}

TweenChannel TweenChannel::PositionY(Node& node) {
    const auto get = [](Node& moved) { return moved.LocalPosition().y; };
    // x and z are read afresh at each write, so changes made to them meanwhile are kept.
    const auto set = [](Node& moved, float y) {
        moved.SetLocalPosition({moved.LocalPosition().x, y, moved.LocalPosition().z});
    };
    return Bind(node, get, set);
}

TweenChannel TweenChannel::Angles(Node& node) {
    return Bind(node, &Node::LocalAngles, &Node::SetLocalAngles);
}

TweenChannel TweenChannel::Scale(Node& node) {
    return Bind(node, &Node::LocalScale, &Node::SetLocalScale);
}

TweenChannel TweenChannel::Tint(Graphic& graphic) {
    return Bind(graphic, &Graphic::Color, &Graphic::SetColor);
}

TweenChannel TweenChannel::Alpha(Graphic& graphic) {
    const auto get = [](Graphic& faded) { return faded.Color().A; };
    // An overshoot to 1.1 is written as 1, and the colour's other parts stay as they are at that
    // moment.
    const auto set = [](Graphic& faded, float alpha) {
        faded.SetColor(faded.Color().WithAlpha(glm::clamp(alpha, 0.0F, 1.0F)));
    };
    return Bind(graphic, get, set);
}

TweenChannel TweenChannel::Alpha(Fader& fader) {
    return Bind(fader, &Fader::Alpha, &Fader::SetAlpha);
}

TweenChannel TweenChannel::Fill(Image& image) {
    return Bind(image, &Image::Fill, &Image::SetFill);
}

TweenChannel TweenChannel::FontSize(Text& text) {
    return Bind(text, &Text::FontSize, &Text::SetFontSize);
}

} // namespace Platform
