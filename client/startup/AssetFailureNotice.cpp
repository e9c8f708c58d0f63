#include "client/startup/AssetFailureNotice.h"

#include "engine/assets/AssetFailures.h"
#include "engine/ui/FUIClickable.h"
#include "platform/scene/Node.h"
#include "platform/ui/elements/Text.h"

namespace Game {

void AssetFailureNotice::OnStart() {
    Quarn::AssetFailures::Callback = {this, &AssetFailureNotice::Show};
    Content->AddClickHandleVoid({this, &AssetFailureNotice::Hide});
}

void AssetFailureNotice::Show(const std::string& path, const std::string& cause) {
    // The first failure is the cause, and those of its dependents follow.
    if (!Content->GetNode().IsActive()) {
        CauseUI->SetString(path + ": " + cause);
        Content->GetNode().SetActive(true);
    }
}

void AssetFailureNotice::Hide() {
    Content->GetNode().SetActive(false);
}

} // namespace Game
