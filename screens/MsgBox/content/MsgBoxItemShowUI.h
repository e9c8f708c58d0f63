#pragma once

#include "screens/MsgBox/MsgBoxContentUI.h"

namespace Game {

class ItemBoxUI;
struct ItemCfg;

/// The page of one item: its box, its name and what it does.
class MsgBoxItemShowUI : public MsgBoxContentUI {
public:
    uint32_t Sid = 0;
    int32_t Count = 0;
    // Null until the page has begun.
    ItemBoxUI* IconUI = nullptr;
    Text* NameUI = nullptr;
    Node* ContentUI = nullptr;

    explicit MsgBoxItemShowUI(uint32_t sid = 0, int32_t count = 0) : Sid(sid), Count(count) {}

    std::string_view AssetName() const override { return "ItemShow"; }
    /// Before the page is opened.
    virtual MsgBoxItemShowUI& SetData(uint32_t sid, int32_t count);

protected:
    void OnBegin() override;
    virtual void DisplayContent(const ItemCfg& item);
};

} // namespace Game
