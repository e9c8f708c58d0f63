/*
 * Shows an owned/cost pair and remembers whether it suffices. The overload for a cost record looks
 * up the amount and the icon and ends in the plain one, which needs the text and colour stored by
 * OnBegin.
 */
#include "screens/boxes/CostBoxUI.h"

#include "engine/ui/FUIAtlasImage.h"
#include "protocol/tables/ItemCfg.h"
#include "screens/Screens.h"
#include "screens/boxes/Holdings.h"
#include "serialization/configuration/Config.h"

namespace Game {

using Quarn::StringQuarnUtility;

CostBoxUI& CostBoxUI::SetData(int32_t owned, int32_t cost, std::string_view icon) {
    if (IsAutoActive) {
        Asset->GetNode().SetActive(cost > 0);
    }
    if (!icon.empty()) {
        Q<FUIAtlasImage>("icon").SetSpriteFromName(icon);
    }
    // Equal amounts suffice: 5 of 5 keeps the normal colour, 4 of 5 turns red.
    mIsSuccess = owned >= cost;
    mText->SetString(StringQuarnUtility::FormatBigNumber(owned) + "/" + StringQuarnUtility::FormatBigNumber(cost));
    mText->SetColor(mIsSuccess ? mNormalColor : Platform::Colors::RED);
    return *this;
}

CostBoxUI& CostBoxUI::SetData(const AssetCostData& cost) {
    return SetData(Holdings::ToPay(cost), cost.Count, Quarn::Config<ItemCfg>::Get(Holdings::CurrencyOf(cost)).Icon);
}

void CostBoxUI::OnBegin() {
    mText = &Q<Text>("text");
    // Read from the layout before SetData can paint the text red.
    mNormalColor = mText->Color();
}

} // namespace Game
