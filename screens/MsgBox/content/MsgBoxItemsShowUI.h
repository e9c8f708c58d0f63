#pragma once

#include "screens/MsgBox/MsgBoxContentUI.h"

namespace Game {

/// The page that presents several items, such as rewards.
class MsgBoxItemsShowUI : public MsgBoxContentUI {
public:
    std::string Title;
    std::vector<uint32_t> Items;

    MsgBoxItemsShowUI(std::string title, std::vector<uint32_t> items)
        : Title(std::move(title)), Items(std::move(items)) {}

    std::string_view AssetName() const override { return "ItemsShow"; }

protected:
    void OnBegin() override;
};

} // namespace Game
