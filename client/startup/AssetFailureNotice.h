#pragma once

#include <string>

#include "client/Names.h"
#include "platform/scene/Component.h"

namespace Game {

/// Tells the player that an asset did not load, without stopping a game that may well go on without it. It is part of
/// the first scene, since the texts and the message box are assets too.
class AssetFailureNotice : public Platform::Component {
public:
    /// Shown until it is clicked.
    Weak<FUIClickable> Content;
    Weak<Text> CauseUI;

    static constexpr auto Fields() {
        using Quarn::Field;
        return std::tuple{Field{"Content", &AssetFailureNotice::Content},
                          Field{"CauseUI", &AssetFailureNotice::CauseUI}};
    }

protected:
    void OnStart() override;

private:
    void Show(const std::string& path, const std::string& cause);
    void Hide();
};

} // namespace Game
