#pragma once

#include <map>

#include "client/panels/MainUIScript.h"
#include "protocol/tables/ItemCfg.h"

namespace Game {

class ItemBoxUI;
struct PlayerDataChangeEvent;

/// The player's items by type, and their use. The boxes follow the server's pushes, also while the window is covered.
class BagUI : public MainUIScript {
public:
    /// `None` shows every item.
    void RefreshItems(ItemCfg::EType type);

protected:
    void OnBegin() override;

private:
    void OnSelectDisplayType(FUIToggle& toggle);
    void OnPlayerDataChangeData(const PlayerDataChangeEvent& event);
    void AddItemBox(uint32_t sid, int32_t count);
    void RefreshEmptyHint();
    bool OnClickBoxItem(ItemBoxUI& box);
    void OfferUse(uint32_t sid, int32_t count);

    /// By item sid.
    std::map<uint32_t, ItemBoxUI*> mItemBoxes;
};

} // namespace Game
