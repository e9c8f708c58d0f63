#pragma once

#include "client/panels/UIScript.h"
#include "platform/Color.h"

namespace Game {

struct AssetCostData;

/// What the player has against what something costs, red when it is not enough. Its piece is `CostBox`.
class CostBoxUI : public UIScript {
public:
    /// Hides the box for what is free.
    bool IsAutoActive = false;

    /// Whether the cost that was shown last can be paid.
    bool IsSuccess() const { return mIsSuccess; }

    /// Without an icon's name, the layout needs no icon.
    CostBoxUI& SetData(int32_t owned, int32_t cost, std::string_view icon = {});
    /// Against the account of the logged-in player.
    CostBoxUI& SetData(const AssetCostData& cost);

protected:
    void OnBegin() override;

private:
    Text* mText = nullptr;
    Platform::Color mNormalColor;
    bool mIsSuccess = false;
};

} // namespace Game
