#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/assets/Asset.h"

namespace Platform {

/// A sound, ready for the mixer: 16-bit samples, left and right in turn. Its payload is a count and the samples.
class AudioClip final : public Asset {
public:
    static constexpr std::string_view TYPE_NAME = "AudioClip";
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    /// Throws a `FormatError` without samples, or with half a pair.
    explicit AudioClip(std::vector<int16_t> samples);

    static AssetRef<AudioClip> Load(Quarn::ByteStream& payload, LoadContext& context);
    std::vector<uint8_t> Payload() const;

    std::span<const int16_t> Samples() const { return mSamples; }
    /// In seconds.
    float Length() const;

private:
    std::vector<int16_t> mSamples;
};

} // namespace Platform
