/*
 * Synthesizes a sound from its YAML description at packing time and stores the finished clip, not
 * the description, as the asset.
 */
#include "tools/pack/importers/SoundImporter.h"

#include "platform/audio/AudioClip.h"
#include "tools/pack/ImportJob.h"
#include "tools/pack/sound/Synthesizer.h"

namespace Game {

using Platform::AudioClip;

void ImportSound(ImportJob& job) {
    const AudioClip clip(Sound::Synthesize(job.ReadYaml(job.SourcePath())));
    job.Emit(job.AssetPath(), AudioClip::TYPE_NAME, clip.Payload());
}

} // namespace Game
