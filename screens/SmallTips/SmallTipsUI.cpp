#include "screens/SmallTips/SmallTipsUI.h"

#include "engine/EngineTimer.h"
#include "engine/ui/UIDefine.h"
#include "screens/Screens.h"

namespace Game {
namespace {

constexpr float DEFAULT_SECONDS = 2;

} // namespace

void SmallTipsUI::Show(std::string message, std::optional<float> timeout) {
    AllModuleDefines::SmallTips().OpenUI(Param{std::move(message), timeout});
}

Node& SmallTipsUI::Layer() const {
    return *UIDefine::Inst->PopupLayer;
}

void SmallTipsUI::OnBegin() {
    Q<Node>("item").FindComponentInTree<Text>()->SetString(P.Msg);
    EngineTimer::Add({this, &SmallTipsUI::CloseSelf}, P.Timeout.value_or(DEFAULT_SECONDS), 1);
}

} // namespace Game
