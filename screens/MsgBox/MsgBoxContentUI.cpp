/*
 * Loads a page's layout into the box and turns a button click into closing the page and telling
 * its opener.
 */
#include "screens/MsgBox/MsgBoxContentUI.h"

#include <fmt/core.h>

#include "engine/assets/AssetLoaded.h"
#include "engine/assets/AssetLoader.h"
#include "platform/scene/Node.h"
#include "screens/MsgBox/MsgBoxUI.h"

namespace Game {

MsgBoxUI& MsgBoxContentUI::MsgBox() const {
    // `MsgBoxUI::SetParam` sets `Root`, so this holds only once the page has been handed to the
    // box.
    return static_cast<MsgBoxUI&>(*Root);
}

Task<> MsgBoxContentUI::LoadAsset() {
    const std::string path = fmt::format("UI/MsgBox/content/{}{}", AssetName(), UIAssetConfig::EXTENSION);
    const auto loaded = co_await Quarn::AssetLoader::Load(MsgBox().Asset.Get(), path);
    Asset = &loaded->Instantiate(MsgBox().Q<Node>("pages")).GetComponent<UIAssetConfig>();
    Begin();
    // Another page may have been opened during the load, and then this one begins hidden.
    if (MsgBox().Content.get() != this) {
        Disable(true);
    }
}

void MsgBoxContentUI::OnClickBtn(int32_t index) {
    // A copy, since the hook may replace itself.
    if (const auto hook = OnClickBtnHook; hook && hook(index, *this)) {
        return;
    }
    // Copied first, since closing makes the box let go of this page.
    const Handler<int32_t> onClose = OnClose;
    MsgBox().CloseCurrentContent();
    onClose.Invoke(index);
}

void MsgBoxContentUI::CloseSelf() {
    if (!IsEnding() && MsgBox().Content.get() == this) {
        MsgBox().CloseCurrentContent();
    }
}

} // namespace Game
