/*
 * Stateless helpers for the shop panels. A hero's sell value follows from the quality in its
 * configuration and its star, while the purse check and the commands go through the battle
 * manager. CheckGold only compares and takes no gold, so it can be asked before a command is
 * pushed.
 */
#include "screens/battle/shops/ShopCounter.h"

#include "battle/actors/BattleActorConfig.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "engine/audio/Audio.h"
#include "screens/battle/BattleBasicInfoUI.h"
#include "screens/battle/BattleUI.h"
#include "serialization/configuration/Config.h"

namespace Game {

using Quarn::Config;

uint8_t ShopCounter::HeroQuality(uint32_t sid) {
    return Config<Battle::BattleActorConfig>::Get(sid).Actor.Quality;
}

int32_t ShopCounter::HeroSellValue(uint32_t sid, uint8_t star) {
    return Battle::BattlePlayer::GetActorSellValue(HeroQuality(sid), star);
}

bool ShopCounter::CheckGold(const UIScript& panel, int32_t price) {
    // Comes first because the player belongs to the running battle; without one the answer is no,
    // and nothing flashes.
    if (!BattleManager::Scene()) {
        return false;
    }
    // A price equal to the purse passes: 10 gold pay for 10, while 9 do not.
    if (BattleManager::SelfPlayer().Gold() < price) {
        BattleUI::Of(panel).BasicInfoUI->GoldTips(BattleBasicInfoUI::SHORTAGE_INTENSITY);
        return false;
    }
    return true;
}

void ShopCounter::PushItemCommand(Battle::PlayerItemShopCommand::EType type, int32_t param1, int64_t param2) {
    const auto playerIndex = static_cast<uint8_t>(BattleManager::SelfPlayerIndex());
    BattleManager::PushCommand(Battle::PlayerItemShopCommand(type, playerIndex, param1, param2));
}

void ShopCounter::PlaySound(const UIScript& panel, std::string_view name) {
    Quarn::Audio::Play(panel.Asset->QAsset<Platform::AudioClip>(name), {}, Quarn::Audio::EOptions::ShortSound);
}

} // namespace Game
