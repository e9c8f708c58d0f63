/*
 * Shows a one-line message and closes itself on a timer. Show packs the message and the timeout
 * into a parameter and opens the module with it; OnBegin then writes the text and starts the
 * timer.
 */
#include "screens/SmallTips/SmallTipsUI.h"

#include "engine/EngineTimer.h"
#include "engine/ui/UIDefine.h"
#include "platform/ui/elements/TextField.h"
#include "screens/Screens.h"

namespace Game {
namespace {

constexpr float DEFAULT_SECONDS = 2;

void ShowUndrawable() {
    SmallTipsUI::Show(Lang::Get("undrawableTips"));
}

} // namespace

void SmallTipsUI::Show(std::string message, std::optional<float> timeout) {
    AllModuleDefines::SmallTips().OpenUI(Param{std::move(message), timeout});
}

void SmallTipsUI::TellOfUndrawable(Node& layout) {
    for (Platform::TextField* field : layout.FindComponentsInTree<Platform::TextField>()) {
        field->OnUndrawable.Add(&ShowUndrawable);
    }
}

Node& SmallTipsUI::Layer() const {
    return *UIDefine::Inst->PopupLayer;
}

void SmallTipsUI::OnBegin() {
    Q<Node>("item").FindComponentInTree<Text>()->SetString(P.Msg);
    // Fires once: with no timeout given the tip closes after 2 seconds, with 0.5 after half a
    // second.
    EngineTimer::Add({this, &SmallTipsUI::CloseSelf}, P.Timeout.value_or(DEFAULT_SECONDS), 1);
}

} // namespace Game
