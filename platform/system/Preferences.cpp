#include "platform/system/Preferences.h"

#include <cstdio>
#include <map>
#include <variant>

#include "base/logging/FDebug.h"
#include "platform/Files.h"
#include "platform/scene/FrameLoop.h"
#include "platform/system/Application.h"
#include "serialization/ByteStream.h"

namespace Platform {

using Quarn::ByteStream;
using Quarn::FDebug;

namespace {

/// The file is a run of entries: the key, one byte for the index of the value's type here, and the value.
using Value = std::variant<int32_t, float, std::string>;
using Table = std::map<std::string, Value, std::less<>>;

struct PreferencesState {
    /// Empty until the file has been read.
    std::string Path;
    Table Values;
    bool IsChanged = false;
};

PreferencesState state;

Value ReadValue(ByteStream& stream) {
    switch (stream.Read<uint8_t>()) {
        case 0: return stream.Read<int32_t>();
        case 1: return stream.Read<float>();
        case 2: return stream.ReadString();
        default: throw Quarn::FormatError("unknown kind of value");
    }
}

void ReadValues() {
    const std::vector<uint8_t> bytes = Files::Read(state.Path);
    ByteStream stream{std::span(bytes)};
    while (stream.Remaining() > 0) {
        const std::string key = stream.ReadString();
        state.Values.insert_or_assign(key, ReadValue(stream));
    }
}

void WriteValues() {
    ByteStream stream;
    for (const auto& [key, value] : state.Values) {
        stream.PushString(key);
        stream.Push(static_cast<uint8_t>(value.index()));
        std::visit([&](const auto& typed) { stream.Push(typed); }, value);
    }
    Files::Replace(state.Path, stream.Span(), Files::EReaders::Owner);
}

void NoteChange() {
    state.IsChanged = true;
    FrameLoop::AddHook(EFramePhase::Layout, &Preferences::Save);
}

/// Or the next save would write over whatever may still be got out of it.
void SetFileAside() {
    std::rename(state.Path.c_str(), (state.Path + ".damaged").c_str());
    NoteChange();
}

Table& Values() {
    if (state.Path.empty()) {
        state.Path = Application::DataDirectory() + "/preferences";
        try {
            if (Files::SizeOf(state.Path)) {
                ReadValues();
            }
        } catch (const Quarn::Error& error) {
            // Lost preferences are no reason to keep the player out of the game.
            FDebug::Warn("cannot read {0}: {1}", state.Path, error.what());
            SetFileAside();
        }
    }
    return state.Values;
}

template <class T>
T Get(std::string_view key, T fallback) {
    const auto entry = Values().find(key);
    const T* const value = entry != Values().end() ? std::get_if<T>(&entry->second) : nullptr;
    return value != nullptr ? *value : fallback;
}

void Set(std::string_view key, const Value& value) {
    const auto [entry, isNew] = Values().try_emplace(std::string(key), value);
    if (isNew || entry->second != value) {
        entry->second = value;
        NoteChange();
    }
}

} // namespace

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Preferences::Contains(std::string_view key) {
    return Values().contains(key);
}

void Preferences::Remove(std::string_view key) {
    if (Values().erase(std::string(key)) != 0) {
        NoteChange();
    }
}

void Preferences::Save() {
    if (!std::exchange(state.IsChanged, false)) {
        return;
    }
    try {
        WriteValues();
    } catch (const Quarn::IOError& error) {
        FDebug::Error("cannot save the preferences: {0}", error.what());
    }
}

void Preferences::Reset() {
    Save();
    state = {};
}

} // namespace Platform
