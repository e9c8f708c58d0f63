#pragma once

#include <string>

#include "platform/tween/Tween.h"

namespace Platform {

class Fader;
class Graphic;
class Image;
class Node;
class Text;

/// Makes tweens and plays them, in the frame's `Animate` phase and in the order in which they were made: of two on one
/// value, the younger shows.
class Tweens {
public:
    /// Of any value of up to four numbers. The functions are never called once `target` has ended.
    static Tween& Add(Object& target, Tween::Getter get, Tween::Setter set, Vec4 to, float seconds);
    static Tween& Number(Object& target, float from, float to, float seconds, std::function<void(float)> set);

    // A node's local transform

    static Tween& Move(Node& node, Vec3 to, float seconds);
    static Tween& MoveY(Node& node, float to, float seconds);
    /// In degrees about each axis, so a tween can turn more than half a circle.
    static Tween& Rotate(Node& node, Vec3 to, float seconds);
    static Tween& Scale(Node& node, Vec3 to, float seconds);
    static Tween& Scale(Node& node, float to, float seconds) { return Scale(node, Vec3(to), seconds); }

    // The user interface

    static Tween& Tint(Graphic& graphic, Color to, float seconds);
    static Tween& Alpha(Graphic& graphic, float to, float seconds);
    static Tween& Alpha(Fader& fader, float to, float seconds);
    static Tween& Fill(Image& image, float to, float seconds);
    static Tween& FontSize(Text& text, float to, float seconds);
    /// Reveals a plain text from the left; the characters that are still hidden show random digits.
    static Tween& Scramble(Text& text, std::string to, float seconds);

    /// Ends the target's tweens where they stand. A node stands for its components too.
    static void Kill(const Object& target);
    /// Takes the same tweens to their ends, with their callbacks. An endless one just ends.
    static void Complete(const Object& target);

private:
    static void ForEachOf(const Object& target, void (Tween::*action)());
    static void Update();
};

} // namespace Platform
