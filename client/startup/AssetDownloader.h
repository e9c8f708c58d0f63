#pragma once

#include <string>

#include "client/Names.h"
#include "platform/scene/Component.h"

namespace Game {

/// The first thing that the player sees: it brings the asset store up to date, with a progress bar and, after an error,
/// a button to try again. Then it goes away and starts the game.
class AssetDownloader : public Platform::Component {
public:
    Weak<Image> ProgressUI;
    Weak<Text> ProgressLabelUI;
    Weak<Text> MessageUI;
    Weak<FUIButton> Btn;

    static constexpr auto Fields() {
        using Quarn::Field;
        using T = AssetDownloader;
        return std::tuple{Field{"ProgressUI", &T::ProgressUI}, Field{"ProgressLabelUI", &T::ProgressLabelUI},
                          Field{"MessageUI", &T::MessageUI}, Field{"Btn", &T::Btn}};
    }

    void OnAssetSyncProgress(float progress, const std::string& text);
    void OnAssetSynced(const std::string& error);

protected:
    void OnStart() override;

private:
    void Retry();
};

} // namespace Game
