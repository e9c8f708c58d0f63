/*
 * Gives a layout's root component its lookups and copies, and abandons the panels that still run
 * on a layout when it is destroyed.
 */
#include "client/panels/UIAssetConfig.h"

#include "client/panels/UIScript.h"
#include "platform/scene/Node.h"
#include "platform/ui/Rect.h"

namespace Game {

Rect& UIAssetConfig::RectTransform() const {
    return Rect::Of(GetNode());
}

UIAssetConfig& UIAssetConfig::Instantiate(Node& parent) const {
    return Platform::Clone(*this, parent);
}

UIAssetConfig* UIAssetConfig::QUI(std::string_view name, bool isThrowOnError) const {
    return Q<UIAssetConfig>(name, isThrowOnError);
}

void UIAssetConfig::OnDestroy() {
    for (const Weak<UIScript>& panel : std::exchange(mPanels, {})) {
        // A panel that has dropped this layout and begun on another is still listed here, and must
        // live on.
        if (panel && panel->Asset == this) {
            panel->Abandon();
        }
    }
}

} // namespace Game
