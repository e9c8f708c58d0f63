/*
 * Puts a battle into a known state for shop tests and acts on it as a player's pointer would. The
 * dealing methods write offers straight into the player's shops and then send the refresh event,
 * which lets the window follow. The Point methods turn heroes and items into screen positions, and
 * these feed a drag made of PickUp(), any number of CarryTo() and a Drop(), in that order.
 */
#include "tests/e2e/ShopFixture.h"

#include <algorithm>

#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleCamera.h"
#include "client/battle/views/BattleObjectView.h"
#include "platform/render/Camera.h"
#include "tests/support/Player.h"

namespace Testing {
namespace {

using Game::BattleManager;
using Platform::Vec2;
using Platform::Vec3;

constexpr int32_t LONG_REST_SECONDS = 99;
// Lifts the aim from the figure's origin to its body, so that the pointer meets the figure and not
// the ground at its feet.
constexpr Vec3 CHEST(0, 0.6F, 0);
/// Further than a hand trembles in a click.
constexpr Vec2 FIRST_MOVE(0, 24);

} // namespace

// The battle has to exist first, since the rest and the gold are set on its objects.
void ShopFixture::StartBattle(int32_t gold, std::vector<uint32_t> items) {
    StartDebugBattle(EASY_LEVEL, {{.Items = std::move(items)}});
    ProlongRest();
    Self().SetGold(gold);
}

void ShopFixture::ProlongRest() {
    Rounds().RestTimeout = LONG_REST_SECONDS;
}

// Works on a copy, so the bag keeps its gaps. Slots holding a hero, nothing and a hero give two
// entries, and an index here is therefore no slot number.
std::vector<ShopFixture::Hero> ShopFixture::Bench() {
    std::vector<Hero> heroes = Self().ActorBag.Items;
    std::erase(heroes, Hero());
    return heroes;
}

void ShopFixture::DealHeroes(std::array<uint32_t, Battle::BattlePlayerActorShop::PRODUCT_COUNT> sids) {
    Self().ActorShop.Products = sids;
    Self().DispatchFinishEvent(Battle::PlayerActorShopRefreshEvent{});
    Wait(0.5F);
}

// The list is fitted to the number of slots: in a shop of three, one sid is followed by two zeros,
// and surplus sids are cut off.
void ShopFixture::DealItems(std::vector<uint32_t> sids) {
    sids.resize(Self().ItemShop.SellingItems.size());
    Self().ItemShop.SellingItems = std::move(sids);
    Self().DispatchFinishEvent(Battle::PlayerItemShopRefreshEvent{});
    Wait(0.7F);
}

// Right for this moment only: ask again after the figure or the camera has moved.
Vec2 ShopFixture::PointOfFighter(int32_t index) {
    const Node& figure = BattleManager::FindView(Self().FightingActors[index].Uid)->GetNode();
    return Game::BattleCamera::Cam().WorldToScreenPoint(figure.Position() + CHEST);
}

Vec2 ShopFixture::PointOnBench(uint32_t sid) {
    return CenterOf(WaitFor("bagContent/" + std::to_string(sid)));
}

Vec2 ShopFixture::PointInBag(int32_t index) {
    return CenterOf(WaitFor("bag/container").Child(index));
}

// A press alone could still become a click. The first move of 24 takes it past that and starts the
// drag.
void ShopFixture::PickUp(Vec2 point) {
    Player::Press(point);
    CarryTo(point + FIRST_MOVE);
}

void ShopFixture::CarryTo(Vec2 point) {
    Player::MoveTo(point);
    Settle();
}

// Lets go where the pointer is, which is the point of the last CarryTo().
void ShopFixture::Drop() {
    Player::Release(Platform::Input::PointerPosition());
    Settle();
}

} // namespace Testing
