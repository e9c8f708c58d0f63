#pragma once

#include <any>

#include "client/panels/UIScript.h"

namespace Game {

class MsgBoxItemShowUI;

/// One item with its frame and count, on the piece `ItemBox`. A click opens the item's page.
class ItemBoxUI : public UIScript {
public:
    /// 0 in an empty box.
    uint32_t Sid = 0;
    int32_t Count = 0;
    /// The page that a click opens. An owner may put one with buttons here: they are kept for every click.
    std::shared_ptr<MsgBoxItemShowUI> ItemShowUI;
    /// Answers true when the owner has dealt with the click.
    std::function<bool(ItemBoxUI&)> OnClickHook;
    /// Free for the owner.
    std::any UserData;
    Text* TextUI = nullptr;
    FUIAtlasImage* IconUI = nullptr;
    FUIAtlasImage* BorderUI = nullptr;

    /// A count below 2 shows no number.
    virtual ItemBoxUI& SetData(uint32_t sid, int32_t count);
    /// Changes the look alone.
    virtual ItemBoxUI& Display(std::string_view icon, uint8_t quality, std::string_view label);
    virtual void OnClick();

protected:
    void OnBegin() override;

private:
    void PreparePage();
};

} // namespace Game
