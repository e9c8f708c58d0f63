#pragma once

#include "client/panels/MainUIScript.h"

namespace Game {

class ItemBoxUI;

/// The window where a battle begins: a tab for each kind of level, and below them the runes that the player takes
/// along. Each tab remembers its own runes, per player, on this device.
class BattleLevelUI : public MainUIScript {
public:
    /// The item sid in each slot, for the selected tab; 0 for an empty one.
    std::vector<uint32_t> Runes;

    /// The window that a tab belongs to.
    static BattleLevelUI& Of(const UIScript& tab) { return static_cast<BattleLevelUI&>(*tab.Root); }

    /// Without the empty slots.
    std::vector<uint32_t> ChosenRunes() const;
    /// An empty item box in `container`, which ends with `owner`.
    ItemBoxUI& AddItemBox(UIScript& owner, Node& container) const;

protected:
    void OnBegin() override;

private:
    template <class Tab>
    void SetType(int index);
    void OnSelectLevelType(FUIToggle& toggle);

    void DisplayRune();
    void DisplayRuneSlot(ItemBoxUI& box, int32_t slot);
    bool OnClickRune(ItemBoxUI& box);
    void OpenRuneChooser(ItemBoxUI& box);
    std::string RunesKey() const;
    void StoreRunes() const;

    Weak<UIScript> mCurrentContent;
};

} // namespace Game
