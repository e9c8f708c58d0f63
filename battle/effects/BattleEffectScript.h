#pragma once

#include <cstdint>

#include "base/events/FEvent.h"
#include "battle/core/BattleUid.h"
#include "battle/effects/BattleEffectData.h"
#include "serialization/IDataSerializable.h"

namespace Battle {

/// One effect on one object. A script has a `Fields()` table for its record, is registered by name, and overrides the
/// hooks that it needs. They come in this order: `OnStacksCountChange` for the first count, `OnBegin`, then `OnTrigger`
/// and `OnStacksCountChange` any number of times, and `OnEnd` once.
///
/// Almost anything that a script does may end it. From then on its listeners and `Weak` handles to it are silent, but
/// it stays readable, `Scene` and `Owner` included, until the step is over.
class BattleEffectScript : public Quarn::IDataSerializable, public Quarn::Tracked {
public:
    /// Changes the count through `EffectOverlayChangeEvent`, which may refuse or rewrite it.
    virtual void SetStacksCount(int32_t overlayCount);

    /// Runs `OnTrigger` and announces it. Event-driven scripts call it to show that they acted.
    void Trigger();

    /// The owner, or the actor for which the owner acts. Null, or an error, when that has left the scene.
    BattleActor* OwnerActor(bool isThrowOnError = false) const;

    /// A script with state of its own adds that.
    virtual void Describe(BattleStateWriter& writer) const;

    BattleScene* Scene = nullptr;
    BattleObject* Owner = nullptr;
    BattleEffectData Data;
    /// On whose behalf the effect changes properties, hits, summons and adds further effects.
    BattleUid AddedbyUid;
    /// When it was added or last refreshed.
    BattleNumber StartTime;
    /// 0 for never.
    uint32_t LastTriggerFrame = 0;
    /// These two are taken from `Data`, at the star of the owner's actor.
    BattleNumber Duration;
    BattleNumber TriggerInterval;
    int32_t StacksCount = 0;

protected:
    virtual void OnBegin() {}
    /// The argument is the old count minus the new one.
    virtual void OnStacksCountChange(int32_t /*addOverlayCount*/) {}
    virtual void OnTrigger() = 0;
    virtual void OnEnd() {}

    /// What is registered through it is removed just before `OnEnd`.
    Quarn::FEventAutoRemoveListener AutoRemoveListener;

private:
    friend class BattleEffectSystem;

    void End();
    /// Ends a script that failed to begin, without `OnEnd`.
    void Abandon();
};

/// The base of scripts that act on events instead of by time. An override of `OnBegin` calls this one first.
class BattleTriggerEffectScript : public BattleEffectScript {
protected:
    void OnBegin() override { TriggerInterval = -1; }
    void OnTrigger() override {}
};

} // namespace Battle
