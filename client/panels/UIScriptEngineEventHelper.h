#pragma once

#include "client/Names.h"
#include "platform/scene/Actions.h"
#include "platform/scene/Component.h"

namespace Game {

class UIScript;

/// Lets the controls and animations of a layout reach its panel: `OnClickHandles: Close`. Without a panel, or after its
/// end, the calls do nothing.
class UIScriptEngineEventHelper : public Platform::Component {
public:
    Weak<UIScript> UI;
    Platform::Actions OnDestoryEvent;
    Platform::Actions OnEnableEvent;
    Platform::Actions OnDisableEvent;

    static constexpr auto Fields() {
        using Quarn::Field;
        using T = UIScriptEngineEventHelper;
        return std::tuple{Field{"OnDestoryEvent", &T::OnDestoryEvent}, Field{"OnEnableEvent", &T::OnEnableEvent},
                          Field{"OnDisableEvent", &T::OnDisableEvent}};
    }

    static constexpr auto Methods() {
        using Platform::Method;
        using T = UIScriptEngineEventHelper;
        return std::tuple{Method{"Close", &T::Close}, Method{"Enable", &T::Enable}, Method{"Disable", &T::Disable},
                          Method{"EnableOrDisable", &T::EnableOrDisable}};
    }

    void Bind(UIScript& ui);
    void Close();
    void Enable();
    void Disable();
    void EnableOrDisable();

protected:
    void OnEnable() override { OnEnableEvent.Invoke(); }
    void OnDisable() override { OnDisableEvent.Invoke(); }
    void OnDestroy() override { OnDestoryEvent.Invoke(); }
};

} // namespace Game
