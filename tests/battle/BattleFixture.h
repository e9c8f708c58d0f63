#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/actors/BattleActor.h"
#include "battle/events/BattleEvents.h"
#include "battle/players/BattlePlayerData.h"
#include "battle/scene/BattleScene.h"
#include "serialization/configuration/Config.h"
#include "serialization/configuration/ConfigRow.h"

namespace Battle {

using EName = BattleProperty::EName;

/// Counts the finish stage of one event type, and keeps the records.
template <class Record>
class EventLog : public Quarn::Tracked {
public:
    explicit EventLog(FEvent& source) { source.Listen(this, &EventLog::Add); }

    size_t Count() const { return Records.size(); }

    std::vector<Record> Records;

private:
    void Add(const Record& record) { Records.push_back(record); }
};

/// Runs a lambda as a listener: in the capture stage when it answers `bool`, else in the finish stage.
template <class Record, class Result = void>
class Listener : public Quarn::Tracked {
public:
    Listener(FEvent& source, std::function<Result(Record&)> handler) : mHandler(std::move(handler)) {
        source.Listen(this, &Listener::Call);
    }

private:
    Result Call(Record& record) { return mHandler(record); }

    std::function<Result(Record&)> mHandler;
};

template <class Record>
using CaptureListener = Listener<Record, bool>;

/// Fresh tables, and an empty 10 by 10 arena without rounds in which the fight is always on. Rows are given as the
/// cells of a table's source; where two cells have one name, the first counts.
class BattleFixture : public ::testing::Test {
protected:
    using Cells = std::vector<Quarn::ConfigCell>;

    static constexpr uint32_t ARENA_SID = 900;
    static constexpr int32_t ARENA_SIZE = 10;
    /// An actor with 1000 `Hp`, 100 `PhysicalAttack` and no speed of any kind: it stands there and does nothing.
    static constexpr uint32_t DUMMY_SID = 9000;

    BattleFixture();
    ~BattleFixture() override;

    /// Reads a row the way the packer does, and adds it to its table.
    template <class T>
    static void AddRow(uint32_t sid, Cells cells) {
        cells.push_back({"Sid", std::to_string(sid)});
        T record;
        ReadRow(Config<T>::Table(), Quarn::AnyRef::Of(record), cells);
        Config<T>::Add(sid, record);
    }

    /// The dummy with these cells changed. `AttackSpeed` and `MoveSpeed` make it a melee fighter whose attack takes a
    /// second and hits after half of it.
    static void AddActor(uint32_t sid, Cells cells = {});
    /// Unless the cells say otherwise: endless, triggering at every step, and coexisting with itself.
    static void AddEffect(uint32_t sid, const std::string& script, Cells cells = {});
    static void AddSkill(uint32_t sid, Cells cells);
    static void AddBullet(uint32_t sid, Cells cells);

    /// Replaces the scene by a new one and starts that.
    BattleScene& StartScene(uint32_t sid = ARENA_SID, const std::vector<BattlePlayerData>& players = {},
                            int32_t seed = 1);
    /// At first use, the arena without players, one step old, since nothing counts as running at time 0.
    BattleScene& Scene();

    BattleActor& Spawn(uint32_t sid, HexMapPos tile, uint8_t team = 0, uint8_t star = 1);
    void Step(int steps = 1);

    /// Changes a property on the actor's own behalf.
    static void SetProperty(BattleActor& actor, EName name, int32_t value);

private:
    static void ReadRow(const Quarn::ConfigTable& table, Quarn::AnyRef record, const Cells& cells);

    std::unique_ptr<BattleScene> mScene;
};

} // namespace Battle
