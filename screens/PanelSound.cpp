/*
 * Looks the clip up in the panel's own asset at each call, so that asset must be present.
 */
#include "screens/PanelSound.h"

#include "client/panels/UIScript.h"
#include "engine/audio/Audio.h"
#include "platform/audio/AudioClip.h"

namespace Game {

void PlayPanelSound(const UIScript& panel, std::string_view name) {
    Quarn::Audio::Play(panel.Asset->QAsset<Platform::AudioClip>(name), {}, Quarn::Audio::EOptions::ShortSound);
}

} // namespace Game
