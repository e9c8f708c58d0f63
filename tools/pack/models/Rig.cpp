/*
 * Turns a source's map of bones into a skeleton, with a list of scales that runs parallel to its
 * bones, and reads animation curves whose targets are looked up in that skeleton. Bones are added
 * in the map's order, so a parent has to come before its children. Pivots are kept in model space:
 * a child's `at` passes through its parent's frame once, while the child is added.
 */
#include "tools/pack/models/Rig.h"

#include <algorithm>

#include <fmt/core.h>

namespace Game {
namespace {

using Platform::AnimationState;
using Platform::Bone;
using Platform::EChannel;

struct ChannelName {
    std::string_view Name;
    std::vector<EChannel> Channels;
};

// `width` stands for two channels, so one list of keys under it becomes two curves. The table is
// static, which keeps the returned reference valid after the call.
const std::vector<EChannel>& ChannelsNamed(std::string_view name, const StoredValue& where) {
    using enum EChannel;
    static const ChannelName NAMES[] = {{"x", {X}},
                                        {"y", {Y}},
                                        {"z", {Z}},
                                        {"pitch", {Pitch}},
                                        {"yaw", {Yaw}},
                                        {"roll", {Roll}},
                                        {"width", {Width, Depth}},
                                        {"height", {Height}},
                                        {"size", {Width, Height, Depth}},
                                        {"alpha", {Opacity}}};
    const auto* known = std::ranges::find(NAMES, name, &ChannelName::Name);
    if (known == std::end(NAMES)) {
        where.Fail(fmt::format("'{}' is none of x, y, z, pitch, yaw, roll, width, height, size, alpha", name));
    }
    return known->Channels;
}

/// Items are `time: value`, or bare values, which are evenly spaced. Unlike a map, a list replaces that of a piece
/// whole.
std::vector<Vec2> ReadKeys(const StoredValue& source) {
    // Three bare values get the times 0, 0.5 and 1. Counting at least two items keeps a single
    // value, which gets time 0, from a division by zero.
    const auto steps = static_cast<float>(std::max<size_t>(source.Items().size(), 2) - 1);
    std::vector<Vec2> keys;
    for (const StoredValue& item : source.Items()) {
        if (!item.IsMap()) {
            keys.emplace_back(static_cast<float>(keys.size()) / steps, item.Number());
            continue;
        }
        for (const auto& [time, value] : item.Members()) {
            keys.emplace_back(StoredValue(time, value.Place()).Number(), value.Number());
        }
    }
    // Equal times count as out of order too. As the times rise strictly, checking the first and
    // the last keeps those between them within 0 to 1 as well.
    const auto isOutOfOrder = [](Vec2 key, Vec2 next) { return next.x <= key.x; };
    if (keys.empty() || keys.front().x < 0 || keys.back().x > 1 ||
        std::ranges::adjacent_find(keys, isOutOfOrder) != keys.end()) {
        source.Fail("keys need rising times from 0 to 1");
    }
    return keys;
}

// A name with neither ending comes back unchanged, so TwinOf then finds the bone itself.
std::string TwinName(std::string name) {
    if (name.ends_with('R') || name.ends_with('L')) {
        name.back() = name.back() == 'R' ? 'L' : 'R';
    }
    return name;
}

} // namespace

Rig::Rig(const StoredValue& bones) {
    for (const auto& [name, bone] : bones.Members()) {
        Add(name, bone);
    }
    if (mSkeleton.Bones.empty()) {
        Add("root", StoredValue());
    }
    // Counted after adding, so that mirror images use up the limit too.
    if (mSkeleton.Bones.size() > Platform::MAX_BONES) {
        bones.Fail(fmt::format("a model can have {} bones at most", Platform::MAX_BONES));
    }
}

void Rig::Add(const std::string& name, const StoredValue& source) {
    CheckKeys(source, {"parent", "at", "scale"});
    Bone bone{name, Bone::NO_PARENT, ReadOr(source, "at", Vec3(0))};
    if (const StoredValue* parent = source.Find("parent")) {
        bone.Parent = IndexOf(parent->Text(), *parent);
        // Below a parent at (0, 1, 0) with scale 2, an `at` of (0, 0.5, 0) becomes the pivot (0,
        // 2, 0). The parent's scale moves the pivot but is not passed on to the child's own scale.
        bone.Pivot = FrameOf(bone.Parent) * Vec4(bone.Pivot, 1);
    }
    if (mSkeleton.Find(name) >= 0) {
        source.Fail(fmt::format("the bone '{}' already exists as a mirror image", name));
    }
    const float scale = ReadPositive(source, "scale", 1);
    mSkeleton.Bones.push_back(bone);
    mScales.push_back(scale);
    if (name.ends_with('R')) {
        // `HandR` below `ArmR` gets a `HandL` below `ArmL`, while a parent without a twin carries
        // both. NO_PARENT is not an index, so it must not reach TwinOf.
        const int parent = bone.Parent == Bone::NO_PARENT ? bone.Parent : TwinOf(bone.Parent);
        mSkeleton.Bones.push_back({TwinName(name), parent, bone.Pivot * Vec3(-1, 1, 1)});
        mScales.push_back(scale);
    }
}

int Rig::IndexOf(std::string_view name, const StoredValue& where) const {
    const int index = mSkeleton.Find(name);
    if (index < 0) {
        where.Fail(fmt::format("there is no bone '{}'", name));
    }
    return index;
}

int Rig::TwinOf(int bone) const {
    const int twin = mSkeleton.Find(TwinName(mSkeleton.Bones[bone].Name));
    return twin >= 0 ? twin : bone;
}

Mat4 Rig::FrameOf(int bone) const {
    return Platform::ComposeTransform(mSkeleton.Bones[bone].Pivot, Platform::NO_ROTATION, Vec3(mScales[bone]));
}

std::vector<AnimationState> Rig::ReadAnimations(const StoredValue& animations) const {
    std::vector<AnimationState> states;
    for (const auto& [name, source] : animations.Members()) {
        AnimationState state{name, ReadPositive(source, "length", 1), ReadOr(source, "loop", false), {}};
        for (const auto& [target, keys] : source.Members()) {
            if (target != "length" && target != "loop" && !keys.IsNothing()) {
                AddCurves(state, target, keys);
            }
        }
        states.push_back(std::move(state));
    }
    return states;
}

void Rig::AddCurves(AnimationState& state, std::string_view target, const StoredValue& keys) const {
    const size_t dot = target.find('.');
    const bool namesBone = dot != std::string_view::npos;
    // A target without a dot, such as `yaw`, moves bone 0, which exists because the constructor
    // adds `root` to an empty skeleton.
    const int bone = namesBone ? IndexOf(target.substr(0, dot), keys) : 0;
    for (const EChannel channel : ChannelsNamed(namesBone ? target.substr(dot + 1) : target, keys)) {
        state.Curves.push_back({bone, channel, ReadKeys(keys)});
    }
}

} // namespace Game
