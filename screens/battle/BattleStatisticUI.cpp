/*
 * Keeps a row for each of the player's listed heroes and credits it with the life its hits take
 * away. Property changes raise the hero's value and the total at once, while the order of the rows
 * is only brought up to date at intervals, on opening and when a row leaves. Children holds the
 * rows in ranked order and Items finds them by uid, so both must change together. The values are
 * cleared when a fight begins, which leaves the last result readable during the rest.
 */
#include "screens/battle/BattleStatisticUI.h"

#include <algorithm>

#include "base/math/Arithmetic.h"
#include "base/text/StringQuarnUtility.h"
#include "battle/events/BattleEvents.h"
#include "battle/objects/BattleObject.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "engine/ui/FUIAtlasImage.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Rect.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/Screens.h"
#include "screens/battle/BattleComposUI.h"
#include "screens/battle/BattleUI.h"
#include "screens/battle/ShareOf.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

constexpr float ROW_GAP = 10;
constexpr float SORT_INTERVAL = 1.5F;
constexpr float MOVE_SECONDS = 0.5F;

// The cast is unchecked, so the panel must have no children but rows.
BattleStatisticItemUI& AsRow(UIScript* child) {
    return static_cast<BattleStatisticItemUI&>(*child);
}

} // namespace

void BattleStatisticItemUI::ClearValues() {
    DamageValue = 0;
    mDamageUI->SetString("0");
    mDamageRatioUI->SetFill(0);
}

// 30 of a total of 120 fills a quarter of the bar.
void BattleStatisticItemUI::RefreshProgress(int32_t totalValue) {
    mDamageRatioUI->SetFill(ShareOf(DamageValue, totalValue));
}

void BattleStatisticItemUI::AddDamageValue(int32_t totalValue, int32_t value) {
    DamageValue = Quarn::WrapAdd(DamageValue, value);
    mDamageUI->SetString(Quarn::StringQuarnUtility::FormatBigNumber(DamageValue));
    // Only this row is redrawn; the other shares follow at the next SortItems.
    RefreshProgress(totalValue);
}

void BattleStatisticItemUI::OnBegin() {
    const ActorViewCfg& view = Quarn::Config<ActorViewCfg>::Get(P.Sid);
    Q<Text>("name").SetString(view.Name);
    Q<FUIAtlasImage>("icon").SetSpriteFromName(view.Icon);
    Asset->Q("damage", mDamageUI);
    Asset->Q("damage ratio", mDamageRatioUI);
    // Has to come after the two lookups, since it writes through them.
    ClearValues();
}

void BattleStatisticUI::SortItems() {
    // The stable sort keeps rows with equal damage from swapping places at each pass.
    std::ranges::stable_sort(Children, std::greater(), [](UIScript* child) { return AsRow(child).DamageValue; });
    for (size_t rank = 0; rank < Children.size(); ++rank) {
        BattleStatisticItemUI& row = AsRow(Children[rank]);
        row.RefreshProgress(TotalDamage);
        Node& node = row.Asset->GetNode();
        // Stops a glide towards an older rank, which would otherwise pull against the new one. The
        // row goes on from where it is.
        Tweens::Kill(node);
        if (node.LocalPosition().y != PlaceOfRank(rank)) {
            Tweens::MoveY(node, PlaceOfRank(rank), MOVE_SECONDS);
        }
    }
}

void BattleStatisticUI::OnBegin() {
    BindOpenButton("open button");
    // A template 50 high gives -60, which puts ranks 0, 1 and 2 at 0, -60 and -120.
    mItemHeight = -(QUI("item").RectTransform().ActualSize().y + ROW_GAP);

    Battle::BattleScene& scene = *BattleManager::Scene();
    EventAutoRemoveListener().Listen(scene, this, &BattleStatisticUI::OnPropertyChange);
    EventAutoRemoveListener().Listen(scene, this, &BattleStatisticUI::OnAddObject);
    EventAutoRemoveListener().Listen(scene, this, &BattleStatisticUI::OnRemoveObject);
    EventAutoRemoveListener().Listen(scene, this, &BattleStatisticUI::OnFire);
}

void BattleStatisticUI::OnEnable() {
    BattleFoldOutUI::OnEnable();
    // Ranks the rows at once, without waiting for the next interval.
    SortItems();
}

void BattleStatisticUI::Update() {
    BattleFoldOutUI::Update();
    if (Platform::Time::Now() - mLastSortTime < SORT_INTERVAL) {
        return;
    }
    mLastSortTime = Platform::Time::Now();
    if (const Weak<Battle::BattleScene> scene = BattleManager::Scene(); scene && !scene->Script->IsResting()) {
        SortItems();
    }
}

UIScript& BattleStatisticUI::Rival() const {
    return *BattleUI::Of(*this).ComposUI;
}

// The rows are placed by hand so that they can glide, which hides their extent from the layout.
void BattleStatisticUI::FitContent() {
    // The place after the last row is the negated height: three rows of 60 give 180.
    Q<Rect>("content").Size.Height = Platform::Length::Fixed(-PlaceOfRank(Items.size()));
}

void BattleStatisticUI::OnPropertyChange(const Battle::PropertyChangeEvent& event) {
    // Healing is no damage and is passed over.
    if (event.Name != Battle::BattleProperty::EName::Hp || event.NewValue > event.OldValue) {
        return;
    }
    if (const auto dealer = Items.find(event.ModifierUid.RootUid); dealer != Items.end()) {
        const int32_t damage = Quarn::WrapSub(event.OldValue, event.NewValue);
        // The total grows first, because the row's share is worked out from it. A fall from 100 to
        // 70 adds 30 to both.
        TotalDamage = Quarn::WrapAdd(TotalDamage, damage);
        dealer->second->AddDamageValue(TotalDamage, damage);
    }
}

void BattleStatisticUI::OnAddObject(const Battle::AddObjectEvent& event) {
    const uint32_t uid = event.Target->Uid.SelfUid;
    // A hero beyond the tenth gets no row, and its damage enters neither a row nor the total.
    if (Items.size() >= MAX_ITEMS || !BattleManager::SelfPlayer().FightingActorUids.Contains(uid)) {
        return;
    }
    UIAssetConfig& layout = QUI("item").Instantiate(Q<Node>("content"));
    // Read before the uid is added, so the size is the rank of the new row: with two rows present
    // it is 2.
    layout.GetNode().SetLocalPosition({0, PlaceOfRank(Items.size()), 0});
    const BattleStatisticItemUI::Params hero{.Sid = event.Target->ObjectData.Sid, .Uid = uid};
    Items[uid] = &AddChild<BattleStatisticItemUI>(layout, hero, true);
    FitContent();
}

void BattleStatisticUI::OnRemoveObject(const Battle::RemoveObjectEvent& event) {
    // Taking the entry out first lets FitContent measure the rows that remain. The handle is empty
    // for an object without a row.
    if (const auto leaving = Items.extract(event.Target->Uid.SelfUid)) {
        RemoveChild(*leaving.mapped());
        FitContent();
        // Closes the gap: the next row to join takes the last place, which has to be free.
        SortItems();
    }
}

void BattleStatisticUI::OnFire(const Battle::BattleFireEvent&) {
    TotalDamage = 0;
    for (const auto& [uid, row] : Items) {
        row->ClearValues();
    }
}

} // namespace Game
