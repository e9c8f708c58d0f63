#pragma once

#include <set>

#include "screens/MsgBox/MsgBoxContentUI.h"

namespace Game {

class ItemBoxUI;

/// The page on which the player picks one of several items, after reading about it.
class MsgBoxItemChooserUI : public MsgBoxContentUI {
public:
    std::vector<uint32_t> Targets;
    /// Gets the chosen sid. Then the page closes.
    Handler<uint32_t> OnSelectHandle;
    std::string Title;
    /// What the caller has chosen before. Every target is offered regardless.
    std::set<uint32_t> Selecteds;

    MsgBoxItemChooserUI(std::vector<uint32_t> targets, Handler<uint32_t> onSelectHandle)
        : Targets(std::move(targets)), OnSelectHandle(std::move(onSelectHandle)) {}

    std::string_view AssetName() const override { return "ItemChooser"; }

protected:
    void OnBegin() override;

private:
    bool OnClickItem(ItemBoxUI& box);
    void Choose(uint32_t sid);
};

} // namespace Game
