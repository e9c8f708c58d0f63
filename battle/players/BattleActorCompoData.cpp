/*
 * Converts a composition member between its text and its two numbers, and inverts the table of
 * compositions into an index from a hero to the compositions that list it. The index comes from
 * IndexByHero through a static cache, which callers share.
 */
#include "battle/players/BattleActorCompoData.h"

#include "base/reflection/SystemMethodExtensions.h"
#include "serialization/configuration/Config.h"
#include "serialization/configuration/ConfigCache.h"
#include "serialization/json/FJsonDeserializer.h"

namespace Battle {
namespace {

constexpr char EFFECT_SEPARATOR = '`';

BattleActorCompoFinder::Index IndexByHero() {
    BattleActorCompoFinder::Index index;
    for (const auto [sid, compo] : Config<BattleActorCompoData>::GetIterator()) {
        for (const BattleActorCompoMemberData member : compo.Members) {
            index.GetOrAddValueRef(member.ActorSid).push_back({.CompoSid = compo.Sid, .Effect = member.Effect});
        }
    }
    return index;
}

} // namespace

std::string BattleActorCompoMemberData::ToString() const {
    return Effect == 0 ? std::to_string(ActorSid)
                       : std::to_string(ActorSid) + EFFECT_SEPARATOR + std::to_string(Effect);
}

void BattleActorCompoMemberData::Deserialize(FJsonDeserializer& reader) {
    using Parse = Quarn::SystemMethodExtensions;
    const std::string word = reader.NextWord();
    // Without a separator find gives npos, and substr then takes the whole word as the sid.
    ActorSid = Parse::ToUInt(word.substr(0, word.find(EFFECT_SEPARATOR)));
    // The bonus is read after the last separator, and a word without one gets 0.
    const size_t separator = word.rfind(EFFECT_SEPARATOR);
    Effect = separator != std::string::npos ? Parse::ToUInt(word.substr(separator + 1)) : 0;
}

const BattleActorCompoFinder::Index& BattleActorCompoFinder::ActorCompos() {
    static Quarn::ConfigCache cache(&IndexByHero);
    return cache.Get();
}

} // namespace Battle
