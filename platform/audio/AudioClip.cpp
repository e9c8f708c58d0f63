/*
 * Keeps a sound's samples and converts them to and from a payload; the constructor checks them, so
 * loaded sounds and those made in code obey the same rule.
 */
#include "platform/audio/AudioClip.h"

#include "base/Errors.h"
#include "serialization/ByteStream.h"

namespace Platform {

AudioClip::AudioClip(std::vector<int16_t> samples) : mSamples(std::move(samples)) {
    if (mSamples.empty() || mSamples.size() % CHANNELS != 0) {
        throw Quarn::FormatError("a sound needs whole pairs of samples");
    }
}

AssetRef<AudioClip> AudioClip::Load(Quarn::ByteStream& payload, LoadContext& /*context*/) {
    return std::make_shared<AudioClip>(payload.ReadArray<int16_t>());
}

std::vector<uint8_t> AudioClip::Payload() const {
    Quarn::ByteStream payload;
    payload.Push(mSamples);
    return payload.ToArray();
}

float AudioClip::Length() const {
    // Samples of both channels are counted, so 88200 of them last 1 second.
    return static_cast<float>(mSamples.size()) / (CHANNELS * SAMPLE_RATE);
}

} // namespace Platform
