/*
 * Evaluates animation curves and reads and writes the sets that hold them. `Sample` fills a pose
 * by asking each curve for its value, and a curve bends between two keys by the slopes that
 * `SlopeAt` finds there. `Load` refuses damaged data with an error, and the sampling code relies
 * on what it has checked. `Store` writes the fields in the order in which `Load` reads them, so
 * the two must change together.
 */
#include "platform/render/animation/AnimationSet.h"

#include <algorithm>
#include <cmath>

#include "serialization/ByteStream.h"

namespace Platform {
namespace {

using Quarn::ByteStream;

// Three channels to a vector: `Roll` is 5, so 5 / 3 = 1 picks `Angles` and 5 % 3 = 2 its z.
// `Opacity` is 9 and would fall past the table, so it is handled apart.
float& ChannelOf(BonePose& pose, EChannel channel) {
    constexpr std::array VECTORS{&BonePose::Offset, &BonePose::Angles, &BonePose::Scale};
    const int index = static_cast<int>(channel);
    return channel == EChannel::Opacity ? pose.Opacity : (pose.*VECTORS[index / 3])[index % 3];
}

/// The slope at a key. It is level where the motion turns back, and where it starts from rest or comes to it.
float SlopeAt(const std::vector<Vec2>& keys, size_t index, bool loops) {
    const size_t last = keys.size() - 1;
    if (!loops && (index == 0 || index == last)) {
        return 0;
    }
    const auto slopeAfter = [&](size_t key) {
        return (keys[key + 1].y - keys[key].y) / (keys[key + 1].x - keys[key].x);
    };
    // In a loop the first and last key count as the same moment, so the slope before the first is
    // that of the last stretch, and the slope after the last is that of the first. This needs two
    // keys, which `At` makes sure of.
    const float before = slopeAfter(index > 0 ? index - 1 : last - 1);
    const float after = slopeAfter(index < last ? index : 0);
    // The harmonic mean leans to the gentler side: slopes 1 and 3 give 6 / 4 = 1.5. Slopes of
    // opposite sign, or a level one, give 0, which also rules out a division by zero.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

void Require(bool isSound) {
    if (!isSound) {
        throw Quarn::FormatError("damaged animation");
    }
}

float ReadNumber(ByteStream& payload) {
    const auto number = payload.Read<float>();
    Require(std::isfinite(number));
    return number;
}

Bone ReadBone(ByteStream& payload, int index) {
    // Values in braces are read from left to right, so their order here is the order in the data.
    Bone bone{
        payload.ReadString(), payload.Read<int8_t>(), {ReadNumber(payload), ReadNumber(payload), ReadNumber(payload)}};
    // An earlier parent lets `Skeleton::Place` work in one pass.
    Require(index < MAX_BONES && bone.Parent >= Bone::NO_PARENT && bone.Parent < index);
    return bone;
}

AnimationCurve ReadCurve(ByteStream& payload) {
    AnimationCurve curve{payload.Read<uint8_t>(), static_cast<EChannel>(payload.Read<uint8_t>()), {}};
    for (int count = payload.ReadLength(); count > 0; --count) {
        const Vec2 key{ReadNumber(payload), ReadNumber(payload)};
        // Times must rise strictly, or the slopes would divide by zero.
        Require(curve.Keys.empty() || key.x > curve.Keys.back().x);
        curve.Keys.push_back(key);
    }
    // A pose has room for `MAX_BONES`, so a higher index would write past its end.
    Require(curve.Bone < MAX_BONES && curve.Channel <= EChannel::Opacity && !curve.Keys.empty());
    return curve;
}

AnimationState ReadState(ByteStream& payload) {
    AnimationState state{payload.ReadString(), ReadNumber(payload), payload.Read<uint8_t>() != 0, {}};
    // `AnimationController` divides by the length.
    Require(state.Length > 0);
    for (int count = payload.ReadLength(); count > 0; --count) {
        state.Curves.push_back(ReadCurve(payload));
    }
    return state;
}

template <class Vector>
void PushVector(ByteStream& payload, const Vector& vector) {
    for (int i = 0; i < Vector::length(); ++i) {
        payload.Push(vector[i]);
    }
}

void PushCurve(ByteStream& payload, const AnimationCurve& curve) {
    payload.Push(static_cast<uint8_t>(curve.Bone));
    payload.Push(static_cast<uint8_t>(curve.Channel));
    payload.PushLength(curve.Keys.size());
    for (const Vec2 key : curve.Keys) {
        PushVector(payload, key);
    }
}

} // namespace

float AnimationCurve::At(float time, bool loops) const {
    // Finds the first key later than `time`. With keys at 0, 0.5 and 1, a time of 0.5 gives the
    // stretch from 0.5 to 1.
    const size_t next = std::ranges::find_if(Keys, [&](Vec2 key) { return key.x > time; }) - Keys.begin();
    if (next == 0 || next == Keys.size()) {
        return next == 0 ? Keys.front().y : Keys.back().y;
    }
    const Vec2 from = Keys[next - 1];
    const Vec2 step = Keys[next] - from;
    const float gone = (time - from.x) / step.x;
    const float left = 1 - gone;
    const float bend = left * SlopeAt(Keys, next - 1, loops) - gone * SlopeAt(Keys, next, loops);
    // A cubic Hermite curve. With level slopes from (0, 0) to (1, 1), a time of 0.25 gives
    // 0.15625.
    return from.y + step.y * glm::smoothstep(0.0F, 1.0F, gone) + step.x * gone * left * bend;
}

Pose AnimationState::Sample(float time) const {
    // In a loop 2.25 becomes 0.25 and -0.25 becomes 0.75.
    const float within = Loops ? time - std::floor(time) : time;
    Pose pose;
    for (const AnimationCurve& curve : Curves) {
        // Channels without a curve keep their value at rest.
        ChannelOf(pose[curve.Bone], curve.Channel) = curve.At(within, Loops);
    }
    return pose;
}

AssetRef<AnimationSet> AnimationSet::Load(ByteStream& payload, LoadContext&) {
    auto set = std::make_shared<AnimationSet>();
    for (int index = 0, count = payload.ReadLength(); index < count; ++index) {
        set->Rig.Bones.push_back(ReadBone(payload, index));
    }
    for (int count = payload.ReadLength(); count > 0; --count) {
        set->States.push_back(ReadState(payload));
    }
    return set;
}

void AnimationSet::Store(ByteStream& payload) const {
    payload.PushLength(Rig.Bones.size());
    for (const Bone& bone : Rig.Bones) {
        payload.PushString(bone.Name);
        payload.Push(static_cast<int8_t>(bone.Parent));
        PushVector(payload, bone.Pivot);
    }
    payload.PushLength(States.size());
    for (const AnimationState& state : States) {
        payload.PushString(state.Name);
        payload.Push(state.Length);
        payload.Push<uint8_t>(state.Loops);
        payload.PushLength(state.Curves.size());
        for (const AnimationCurve& curve : state.Curves) {
            PushCurve(payload, curve);
        }
    }
}

// The first state of that name wins. The pointer is good only while `States` is unchanged.
const AnimationState* AnimationSet::Find(std::string_view name) const {
    const auto state = std::ranges::find(States, name, &AnimationState::Name);
    return state != States.end() ? &*state : nullptr;
}

} // namespace Platform
