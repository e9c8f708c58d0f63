#pragma once

#include "client/Names.h"
#include "engine/InspectableEngineDictionary.h"

namespace Game {

class TweenAnimationGroup;
class UIScript;
class UIScriptEngineEventHelper;

/// The root component of every layout, and of each part of one that a panel of its own runs on.
class UIAssetConfig : public Quarn::InspectableEngineDictionary {
public:
    static constexpr std::string_view EXTENSION = ".layout";

    /// A click on it closes the panel.
    Weak<FUIClickable> CloseElement;
    Weak<UIScriptEngineEventHelper> EngineEventHelper;
    /// Played forward when the panel is enabled, and backward when it is disabled or closes.
    Weak<TweenAnimationGroup> StartAnimation;

    static constexpr auto Fields() {
        using Quarn::Field;
        return std::tuple_cat(InspectableEngineDictionary::Fields(),
                              std::tuple{Field{"CloseElement", &UIAssetConfig::CloseElement},
                                         Field{"EngineEventHelper", &UIAssetConfig::EngineEventHelper},
                                         Field{"StartAnimation", &UIAssetConfig::StartAnimation}});
    }

    Rect& RectTransform() const;
    /// A copy of the layout, as the parent's last child.
    UIAssetConfig& Instantiate(Node& parent) const;
    UIAssetConfig* QUI(std::string_view name, bool isThrowOnError = true) const;

protected:
    void OnDestroy() override;

private:
    friend class UIScript;

    /// The panels that run on this layout. They must not outlive it.
    std::vector<Weak<UIScript>> mPanels;
};

} // namespace Game
