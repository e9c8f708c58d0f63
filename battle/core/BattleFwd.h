#pragma once

#include "base/reflection/Field.h"

/// The names that the battle's headers mention without needing their definitions.

namespace Quarn {
template <class T>
class Config;
class ConfigRow;
class DataSerializer;
class FDebug;
class FJsonDeserializer;
} // namespace Quarn

namespace Battle {

using Quarn::Config;
using Quarn::ConfigRow;
using Quarn::DataSerializer;
using Quarn::FDebug;
using Quarn::Field;
using Quarn::FJsonDeserializer;

class BattleActor;
class BattleBullet;
class BattleCommander;
class BattleEffectScript;
class BattleObject;
class BattlePlayer;
class BattleProperty;
class BattleScene;
class BattleStateWriter;
class IBehaviorScriptable;
class SceneScript;
class SkillBehavior;
struct BattleHitData;
struct BattlePlayerData;
struct BattleSelectorData;

} // namespace Battle
